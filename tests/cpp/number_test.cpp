#include <gtest/gtest.h>

#include "core/number.hpp"

using namespace mo;

// Numbers read as std::stoi reads them, up to the edges of the int range;
// one past an edge names the number instead of the bare conversion error.
TEST(ReadInt, ReadsLikeStoiAndNamesNumbersOutOfRange) {
  struct {
    std::string text;
    int32_t value;
    std::string error;
  } cases[] = {
      {"2147483647", 2147483647, ""},
      {"-2147483648", INT32_MIN, ""},
      {"0000000000000000000012", 12, ""},
      {" \t+12x", 12, ""},
      {"-0", 0, ""},
      {"2147483648", 0, "Test number out of range: \"2147483648\""},
      {"-2147483649", 0, "Test number out of range: \"-2147483649\""},
      {" 99999999999999999999999999/4", 0, "Test number out of range: \"99999999999999999999999999\""},
  };
  for (const auto& c : cases) {
    try {
      EXPECT_EQ(read_int(c.text, "Test number"), c.value) << c.text;
      EXPECT_EQ(c.error, "") << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), c.error) << c.text;
    }
  }
  // Text without digits keeps the standard conversion's own error.
  for (const char* text : {"", "x1", "-", " ", "?"}) EXPECT_THROW(read_int(text, "Test number"), std::invalid_argument) << text;
}
