#pragma once

namespace ovf
{

/** Message ids that are the same in every instance. All other messages are
    named and get their ids per instance from the router. */
enum FixedMessageId
{
    /** Payload: the LFO phase as a double, posted by the engine once per block. */
    lfoPositionMessageId = 1249,
    /** Payload: the name of the configuration target whose save prompt opens. */
    savePresetMessageId = 8000
};

/** Names of the messages that parts of the framework exchange. Ids for them
    come from MessageRouter::getMessageId and differ between instances. */
namespace MessageNames
{
/** Payload: the error text. */
inline constexpr const char* notifyError = "notify/error";
/** Payload: the notice text. */
inline constexpr const char* notifyNotice = "notify/notice";
inline constexpr const char* notifyRefreshPresets = "notify/refresh_presets";
/** Payload: the instance tag of the configuration target to show. */
inline constexpr const char* notifyOpenPresetManagerWithInstanceTag =
    "notify/open_preset_manager_with_instance_tag";
inline constexpr const char* notifyPlayTour = "notify/play_tour";
inline constexpr const char* notifyTourStarted = "notify/tour_started";
inline constexpr const char* notifyTourEnded = "notify/tour_ended";
inline constexpr const char* notifyShowAbout = "notify/show_about";
inline constexpr const char* notifyShowSettings = "notify/show_settings";
inline constexpr const char* notifyShowSettingsAudio = "notify/show_settings_audio";
/** Payload: the modulation channel text. */
inline constexpr const char* notifyModChan = "notify/modchan";
/** Payload: the level to show. */
inline constexpr const char* notifyFlexMeterLevel = "notify/flex_meter_level";
/** Payload: the error text to show in a dialog. */
inline constexpr const char* systemError = "system/error";
inline constexpr const char* systemToggleEditGui = "system/toggle_edit_gui";
} // namespace MessageNames

} // namespace ovf
