#pragma once

#include "HostedPlugin.h"

#include <gtest/gtest.h>

/** Every host test runs once per format on a freshly loaded instance. */
class HostTest : public ::testing::TestWithParam<PluginFormatKind>
{
protected:
    void SetUp() override
    {
        plugin = std::make_unique<HostedPlugin> (GetParam());
        ASSERT_TRUE (plugin->isLoaded()) << plugin->getLoadError();
    }

    void TearDown() override { plugin.reset(); }

    bool isVst3() const { return GetParam() == PluginFormatKind::vst3; }

    std::unique_ptr<HostedPlugin> plugin;
};

/** Names each instantiation after its format ("…/VST3", "…/VST2"). */
struct FormatName
{
    std::string operator() (const ::testing::TestParamInfo<PluginFormatKind>& info) const
    {
        return getFormatName (info.param);
    }
};

#define INSTANTIATE_HOST_TEST(suite)                                                                         \
    INSTANTIATE_TEST_SUITE_P (                                                                               \
        Formats, suite, ::testing::Values (PluginFormatKind::vst3, PluginFormatKind::vst2), FormatName())
