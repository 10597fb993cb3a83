// The program's options: each value is checked, and a bad one is named in the error.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::parseCommandLine;

// Passes a bare switch and several options with values in one call, so a value taken by the wrong
// option would show up.
TEST(CommandLine, OptionsAndTheirValues) {
    const app::ParseResult r =
        parseCommandLine({"--headless", "--screen", "720x1280", "--seed", "42", "--renderer", "software"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.screenWidth, 720);
    EXPECT_EQ(r.options.screenHeight, 1280);
    EXPECT_EQ(r.options.seed, 42u);
    EXPECT_EQ(r.options.renderer, "software");
    EXPECT_EQ(parseCommandLine({"--renderer", "gpu"}).options.renderer, "gpu");
    EXPECT_EQ(parseCommandLine({"--renderer", "auto"}).options.renderer, "") << "auto is the default";
    // No arguments and "auto" both leave the renderer empty, so empty stands for no particular
    // choice.
    EXPECT_EQ(parseCommandLine({}).options.renderer, "");
}

// Each case holds one mistake, and the whole message is compared. "10x10" has the right form but
// is below 64, "-1" is read as the seed's value and not as another option, and a missing value is
// worded differently from an empty one.
TEST(CommandLine, BadValuesAreNamed) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--renderer", "vulkan"}, "--renderer wants gpu, software or auto, got vulkan"},
        {{"--renderer"}, "--renderer needs a value"},
        {{"--screen", "10x10"}, "--screen wants WIDTHxHEIGHT between 64 and 16384, got 10x10"},
        {{"--seed", "-1"}, "--seed wants a whole number, got -1"},
        {{"--fast"}, "unknown option --fast"},
        {{"--data-dir", ""}, "--data-dir needs a value, got an empty one"},
        {{"--script", ""}, "--script needs a value, got an empty one"},
        {{"--settings", ""}, "--settings needs a value, got an empty one"},
    };
    for (const auto& c : cases) EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args[0];
}
