/*
 * Checks the lookup by name and the wording of a refusal against small constexpr tables.
 */
#include "platform/NamedChoice.h"

#include <gtest/gtest.h>

namespace quembly {
namespace {

enum class Colour { Red, Green, Blue };
constexpr NamedValue<Colour> kTwo[] = {{"red", Colour::Red}, {"green", Colour::Green}};
constexpr NamedValue<Colour> kThree[] = {
    {"red", Colour::Red}, {"green", Colour::Green}, {"blue", Colour::Blue}};

TEST(NamedChoiceTest, ANameGivesItsValueAndOnlyAsSpelt) {
  EXPECT_EQ(ValueNamed(kThree, "green"), Colour::Green);
  EXPECT_EQ(ValueNamed(kThree, "blue"), Colour::Blue);
  // Names compare exactly, so another case, a trailing space or an empty name finds nothing.
  EXPECT_EQ(ValueNamed(kThree, "Blue"), std::nullopt);
  EXPECT_EQ(ValueNamed(kThree, "blue "), std::nullopt);
  EXPECT_EQ(ValueNamed(kThree, ""), std::nullopt);
}

TEST(NamedChoiceTest, TheRefusalListsEveryNameInOrder) {
  EXPECT_EQ(NoneOfNames(kTwo), "is neither red nor green");
  // With three names, i = 1 gets a comma as 2 < 3, and i = 2 gets "or".
  EXPECT_EQ(NoneOfNames(kThree), "is not red, green or blue");
}

}  // namespace
}  // namespace quembly
