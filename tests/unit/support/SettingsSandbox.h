#pragma once

#include "UniqueTestFolder.h"

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace ovftest
{

/** Gives the test a profile of its own while it lives: HOME points at a fresh
    folder and XDG_CONFIG_HOME at its ".config", so the per-user settings
    folder (settings.dat) is the test's. The environment comes back afterwards. */
class SettingsSandbox
{
public:
    SettingsSandbox()
    {
        home = createUniqueTestFolder ("settings-home");

        set ("HOME", home.getFullPathName());
        set ("XDG_CONFIG_HOME", home.getChildFile (".config").getFullPathName());
    }

    ~SettingsSandbox()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        {
            if (it->second.first)
                ::setenv (it->first.c_str(), it->second.second.c_str(), 1);
            else
                ::unsetenv (it->first.c_str());
        }

        home.deleteRecursively();
    }

    juce::File getSettingsFile() const
    {
        return home.getChildFile (".config/Orvane/Vexamond Sola/settings.dat");
    }

    SettingsSandbox (const SettingsSandbox&) = delete;
    SettingsSandbox& operator= (const SettingsSandbox&) = delete;

private:
    void set (const char* name, const juce::String& value)
    {
        const char* old = std::getenv (name);
        saved.push_back ({name, {old != nullptr, old != nullptr ? old : ""}});
        ::setenv (name, value.toRawUTF8(), 1);
    }

    juce::File home;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved;
};

} // namespace ovftest
