#include "app/SettingsLocation.h"

#include "base/IniFiles.h"
#include "support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace lanescope::app;
using namespace lanescope::base;
using lanescope::testing::modeOf;
using lanescope::testing::TempDir;
using lanescope::testing::writeFile;
namespace fs = std::filesystem;

namespace {

class SettingsLocation : public ::testing::Test
{
protected:
    fs::path locate(const fs::path& programFolder) const
    {
        return settingsFileLocation(
            programFolder, [this](std::string_view name) -> std::optional<std::string> {
                const auto found = FEnvironment.find(std::string(name));
                return found == FEnvironment.end() ? std::nullopt : std::optional<std::string>(found->second);
            });
    }
    TempDir FDir;
    std::map<std::string, std::string> FEnvironment;
};

TEST_F(SettingsLocation, BesideTheProgramWhenItsFolderIsWritable)
{
    FEnvironment["XDG_CONFIG_HOME"] = (FDir.path() / "config").string();
    EXPECT_EQ(locate(FDir.path()), FDir.path() / "lanescope.ini");
    EXPECT_FALSE(fs::exists(FDir.path() / "config"));
}

TEST_F(SettingsLocation, FallsBackToTheUserConfigFolder)
{
    writeFile(FDir.path() / "plain", "");
    const fs::path home = FDir.path() / "home";
    fs::create_directory(home);
    const fs::path gone = FDir.path() / "gone";
    const fs::path xdg = FDir.path() / "xdg";
    const fs::path fromHome = home / ".config" / "lanescope";
    // A writable program folder of an installed tree, as after an install into the user's own prefix.
    const fs::path installed = FDir.path() / "usr" / "bin";
    fs::create_directories(installed);
    fs::create_directories(FDir.path() / "usr" / "share" / "lanescope");
    const struct
    {
        const char* name;
        fs::path programFolder;
        std::optional<std::string> configHome;
        fs::path expectedFolder;
    } cases[] = {
        {"missing program folder", gone, xdg.string(), xdg / "lanescope"},
        {"installed program", installed, xdg.string(), xdg / "lanescope"},
        {"program folder below a file", FDir.path() / "plain" / "bin", xdg.string(), xdg / "lanescope"},
        {"no XDG_CONFIG_HOME", gone, std::nullopt, fromHome},
        {"relative XDG_CONFIG_HOME", gone, "relative/cfg", fromHome},
        {"empty XDG_CONFIG_HOME", gone, "", fromHome},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(home / ".config");
        fs::remove_all(xdg);
        FEnvironment = {{"HOME", home.string()}};
        if (c.configHome)
            FEnvironment["XDG_CONFIG_HOME"] = *c.configHome;
        EXPECT_EQ(locate(c.programFolder), c.expectedFolder / "lanescope.ini");
        EXPECT_EQ(modeOf(c.expectedFolder), 0700u);
        EXPECT_TRUE(
            TIniFile(c.expectedFolder / "lanescope.ini").WriteBool("Files", "AskRegExtension", false));
    }
}

// Root starting an installed program without HOME must not leave a settings file in the package's folder.
TEST_F(SettingsLocation, NoHomeKeepsTheSettingsInMemory)
{
    const fs::path installed = FDir.path() / "usr" / "bin";
    fs::create_directories(installed);
    fs::create_directories(FDir.path() / "usr" / "share" / "lanescope");
    FEnvironment = {};
    const fs::path location = locate(installed);
    EXPECT_EQ(location, fs::path());
    // A file object on it writes nowhere; the program keeps such settings in memory for the run.
    EXPECT_FALSE(TIniFile(location).WriteBool("Files", "AskRegExtension", false));
    TMemIniFile memory(location);
    memory.WriteBool("Files", "AskRegExtension", false);
    EXPECT_FALSE(memory.ReadBool("Files", "AskRegExtension", true));
    EXPECT_FALSE(memory.UpdateFile());
    EXPECT_FALSE(fs::exists(installed / "lanescope.ini"));
    EXPECT_TRUE(fs::is_empty(installed));
}

} // namespace
