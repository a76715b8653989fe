# The framework's layers, each a library of its own with an explicit file
# list, from the bottom up:
#
#   ovf_core       corelib/ovf_core
#   ovf_dsp        corelib/ovf_dsp
#   ovf_state      the store, the message passing between threads, and the
#                  presets' back end (library nodes, targets, preset files and
#                  their file operations)
#   ovf_gui        the look and feel, the widgets built from definitions, the
#                  tour, and the preset menu and manager window
#   ovf_framework  the framework's processor and editor
#   the product    product/, compiled into the plug-in's shared code
#
# A layer is a member of the layer above it only: it sees its own files and
# the headers of the layers below, nothing else. Each layer's sources are
# compiled from a view in the build folder that holds links to exactly those
# files, so an include of a file from a higher layer does not resolve,
# whether it is written relative ("../xci/...") or from the root
# (<ovf_plugin/xci/...>). Files belong to a layer by what they are, not by
# their folder: a few keep the folder that the layout gives them while their
# layer is another one (noted at each list).
#
# ccache given a base folder (CCACHE_BASEDIR) compiles a linked source at its
# real path, where a relative include of a higher layer resolves again; the
# test command sets none, so its build still refuses one. Root-relative
# includes are refused either way.
#
# JUCE is compiled once, into ovf_juce; the layers take its headers and the
# settings it was compiled with, less the product's: the framework knows no
# product (it learns what it needs from its ProductDescription). Of those,
# JUCE's headers test only JucePlugin_Build_Standalone and
# JucePlugin_Enable_ARA, both 0 for this plug-in, as an undefined macro is:
# a layer's JUCE is the same as ovf_juce's. JUCE_STANDALONE_APPLICATION
# (JucePlugin_Build_Standalone for a plug-in) goes with them: no JUCE header
# tests it.

set(OVF_LAYER_VIEWS "${CMAKE_BINARY_DIR}/layers")

add_library(ovf_juce_headers INTERFACE)
target_include_directories(ovf_juce_headers INTERFACE "${JUCE_MODULES_DIR}")
target_compile_definitions(ovf_juce_headers INTERFACE
    "$<FILTER:$<TARGET_PROPERTY:VexamondSola,COMPILE_DEFINITIONS>,EXCLUDE,^(JucePlugin_|JUCE_STANDALONE_APPLICATION=)>")
target_link_libraries(ovf_juce_headers INTERFACE $<LINK_ONLY:ovf_juce>)
# -pthread for every layer alike, as a threaded library's settings would give
# it to one of them: the same options keep their shared precompiled header
# valid.
target_compile_options(ovf_juce_headers INTERFACE $<TARGET_PROPERTY:VexamondSola,COMPILE_OPTIONS> -pthread)

# Links <file> (below the source folder) into <view> at its path below
# corelib/ or product/, and sets <inside> to that path.
function(_ovf_link_into_view file view inside_variable)
    string(REGEX MATCH "^[^/]+/(.*)$" ignored "${file}")
    set(inside "${CMAKE_MATCH_1}")
    get_filename_component(folder "${view}/${inside}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    if(NOT IS_SYMLINK "${view}/${inside}")
        file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${file}" "${view}/${inside}" SYMBOLIC)
    endif()
    set(${inside_variable} "${inside}" PARENT_SCOPE)
endfunction()

# ovf_layer_view(<name> <sources variable> [BELOW <layer>] FILES <file>...)
# Makes the view of a layer: links to its files and to every header of the
# layers below, at the same paths below the view as below corelib/ or
# product/. Sets <sources variable> to the layer's sources inside the view.
function(ovf_layer_view name sources_variable)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "BELOW" "FILES")
    set(view "${OVF_LAYER_VIEWS}/${name}")
    file(REMOVE_RECURSE "${view}")

    set(visible_headers)
    if(arg_BELOW)
        get_property(visible_headers GLOBAL PROPERTY OVF_LAYER_HEADERS_${arg_BELOW})
    endif()

    set(sources)
    foreach(file IN LISTS arg_FILES)
        if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${file}")
            message(FATAL_ERROR "The layer ${name} lists ${file}, which does not exist")
        endif()
        _ovf_link_into_view("${file}" "${view}" inside)
        if(file MATCHES "\\.h$")
            list(APPEND visible_headers "${file}")
        else()
            list(APPEND sources "${view}/${inside}")
        endif()
    endforeach()

    foreach(file IN LISTS visible_headers)
        _ovf_link_into_view("${file}" "${view}" inside)
    endforeach()

    set_property(GLOBAL PROPERTY OVF_LAYER_HEADERS_${name} ${visible_headers})
    set_property(GLOBAL APPEND PROPERTY OVF_LAYER_FILES ${arg_FILES})
    ovf_strict_warnings(${sources})
    set(${sources_variable} ${sources} PARENT_SCOPE)
endfunction()

# The folder of a layer's view, for its own sources and for test programs
# that stand on it.
function(ovf_layer_include_folder target name)
    target_include_directories(${target} PRIVATE "${OVF_LAYER_VIEWS}/${name}")
endfunction()

# ovf_add_layer(<name> [BELOW <layer>] FILES <file>...)
function(ovf_add_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "BELOW" "FILES")
    ovf_layer_view(${name} sources BELOW ${arg_BELOW} FILES ${arg_FILES})
    add_library(${name} STATIC ${sources})
    ovf_layer_include_folder(${name} ${name})
    target_link_libraries(${name} PUBLIC ovf_juce_headers ${arg_BELOW})
    set_property(GLOBAL APPEND PROPERTY OVF_LAYERS ${name})
endfunction()

# Links <layer> and the layers below it to <target>, their archives whole:
# widget types register themselves from static initialisers in their own
# translation units, which nothing else references.
function(ovf_link_whole_layers target top_layer)
    get_property(layers GLOBAL PROPERTY OVF_LAYERS)
    set(archives)
    foreach(layer IN LISTS layers)
        list(APPEND archives "$<TARGET_FILE:${layer}>")
        if(layer STREQUAL top_layer)
            break()
        endif()
    endforeach()
    target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${archives} "LINKER:--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${top_layer})
endfunction()

# Every source and header of the framework and the product is in one layer:
# a new file that is in none would otherwise be found by no include at all.
function(ovf_check_every_file_has_a_layer)
    get_property(listed GLOBAL PROPERTY OVF_LAYER_FILES)
    file(GLOB_RECURSE present RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/corelib/*.h" "${CMAKE_SOURCE_DIR}/corelib/*.cpp"
        "${CMAKE_SOURCE_DIR}/product/*.h" "${CMAKE_SOURCE_DIR}/product/*.cpp")
    list(REMOVE_ITEM present ${listed})
    if(present)
        list(JOIN present "\n  " missing)
        message(FATAL_ERROR "These files are in no layer; add each to its layer's list in cmake/OvfLayers.cmake:\n  ${missing}")
    endif()
endfunction()


set(OVF_CORE_FILES
    corelib/ovf_core/utils/AlignedTimer.cpp
    corelib/ovf_core/utils/AlignedTimer.h
    corelib/ovf_core/utils/AudioSampleFile.cpp
    corelib/ovf_core/utils/AudioSampleFile.h
    corelib/ovf_core/utils/CrashSubmitter.cpp
    corelib/ovf_core/utils/CrashSubmitter.h
    corelib/ovf_core/utils/CurlLibrary.cpp
    corelib/ovf_core/utils/CurlLibrary.h
    corelib/ovf_core/utils/DebugLog.cpp
    corelib/ovf_core/utils/DebugLog.h
    corelib/ovf_core/utils/ErrorLog.cpp
    corelib/ovf_core/utils/ErrorLog.h
    corelib/ovf_core/utils/ErrorRecord.cpp
    corelib/ovf_core/utils/ErrorRecord.h
    corelib/ovf_core/utils/ErrorReporting.cpp
    corelib/ovf_core/utils/ErrorReporting.h
    corelib/ovf_core/utils/GarbageCollector.cpp
    corelib/ovf_core/utils/GarbageCollector.h
    corelib/ovf_core/utils/LogFile.cpp
    corelib/ovf_core/utils/LogFile.h
    corelib/ovf_core/utils/NoteFrequencies.cpp
    corelib/ovf_core/utils/NoteFrequencies.h
    corelib/ovf_core/utils/PluginLogs.cpp
    corelib/ovf_core/utils/PluginLogs.h
    corelib/ovf_core/utils/ProductDescription.cpp
    corelib/ovf_core/utils/ProductDescription.h
    corelib/ovf_core/utils/Serializable.cpp
    corelib/ovf_core/utils/Serializable.h
    corelib/ovf_core/utils/SettingsFolders.cpp
    corelib/ovf_core/utils/SettingsFolders.h
    corelib/ovf_core/utils/SystemErrorBuffer.cpp
    corelib/ovf_core/utils/SystemErrorBuffer.h
    corelib/ovf_core/utils/UnicodeCase.cpp
    corelib/ovf_core/utils/UnicodeCase.h
    corelib/ovf_core/utils/UntrustedXml.cpp
    corelib/ovf_core/utils/UntrustedXml.h
    corelib/ovf_core/utils/ValidUtf8.cpp
    corelib/ovf_core/utils/ValidUtf8.h
    corelib/ovf_core/utils/ValueTextFormat.cpp
    corelib/ovf_core/utils/ValueTextFormat.h)
ovf_add_layer(ovf_core FILES ${OVF_CORE_FILES})
target_link_libraries(ovf_core PRIVATE PkgConfig::OVF_ICU)

set(OVF_DSP_FILES
    corelib/ovf_dsp/modulators/LfoWavetables.cpp
    corelib/ovf_dsp/modulators/LfoWavetables.h
    corelib/ovf_dsp/modulators/ModulationMatrixIds.h
    corelib/ovf_dsp/modulators/Modulator.cpp
    corelib/ovf_dsp/modulators/Modulator.h
    corelib/ovf_dsp/modulators/TempoSyncLfo.cpp
    corelib/ovf_dsp/modulators/TempoSyncLfo.h
    corelib/ovf_dsp/modulators/TempoSyncPhasor.cpp
    corelib/ovf_dsp/modulators/TempoSyncPhasor.h
    corelib/ovf_dsp/modulators/TempoSyncRates.cpp
    corelib/ovf_dsp/modulators/TempoSyncRates.h)
ovf_add_layer(ovf_dsp BELOW ovf_core FILES ${OVF_DSP_FILES})

# The parameter nodes keep the folder of the widgets that show them; they are
# state that the preset targets build.
set(OVF_STATE_FILES
    corelib/ovf_plugin/interthread/AudioStreamFifo.cpp
    corelib/ovf_plugin/interthread/AudioStreamFifo.h
    corelib/ovf_plugin/interthread/AudioStreamListenerManager.cpp
    corelib/ovf_plugin/interthread/AudioStreamListenerManager.h
    corelib/ovf_plugin/interthread/AutoMessageHandler.cpp
    corelib/ovf_plugin/interthread/AutoMessageHandler.h
    corelib/ovf_plugin/interthread/CriticalThreadMessageRouter.cpp
    corelib/ovf_plugin/interthread/CriticalThreadMessageRouter.h
    corelib/ovf_plugin/interthread/DisplayRingBuffer.cpp
    corelib/ovf_plugin/interthread/DisplayRingBuffer.h
    corelib/ovf_plugin/interthread/MessageFifo.cpp
    corelib/ovf_plugin/interthread/MessageFifo.h
    corelib/ovf_plugin/interthread/MessageRouter.cpp
    corelib/ovf_plugin/interthread/MessageRouter.h
    corelib/ovf_plugin/interthread/MessageRouterProxy.cpp
    corelib/ovf_plugin/interthread/MessageRouterProxy.h
    corelib/ovf_plugin/interthread/ParameterSmoothingRecords.h
    corelib/ovf_plugin/interthread/PluginJobQueues.cpp
    corelib/ovf_plugin/interthread/PluginJobQueues.h
    corelib/ovf_plugin/interthread/SystemMessages.h
    corelib/ovf_plugin/interthread/parameters.cpp
    corelib/ovf_plugin/interthread/parameters.h
    corelib/ovf_plugin/store/ActionsQueue.cpp
    corelib/ovf_plugin/store/ActionsQueue.h
    corelib/ovf_plugin/store/ApplyStoreChange.cpp
    corelib/ovf_plugin/store/ApplyStoreChange.h
    corelib/ovf_plugin/store/CriticalThreadBindingHub.cpp
    corelib/ovf_plugin/store/CriticalThreadBindingHub.h
    corelib/ovf_plugin/store/CriticalThreadValueTree.cpp
    corelib/ovf_plugin/store/CriticalThreadValueTree.h
    corelib/ovf_plugin/store/GlobalConfigList.cpp
    corelib/ovf_plugin/store/GlobalConfigList.h
    corelib/ovf_plugin/store/PluginStore.cpp
    corelib/ovf_plugin/store/PluginStore.h
    corelib/ovf_plugin/store/StorePath.cpp
    corelib/ovf_plugin/store/StorePath.h
    corelib/ovf_plugin/store/StorePathBinding.cpp
    corelib/ovf_plugin/store/StorePathBinding.h
    corelib/ovf_plugin/store/StoreValue.h
    corelib/ovf_plugin/store/StoreWatcherBinding.cpp
    corelib/ovf_plugin/store/StoreWatcherBinding.h
    corelib/ovf_plugin/store/ValueTreeFixation.cpp
    corelib/ovf_plugin/store/ValueTreeFixation.h
    corelib/ovf_plugin/store/configuration.cpp
    corelib/ovf_plugin/store/configuration.h
    corelib/ovf_plugin/presets/CurrentPresetWatcher.cpp
    corelib/ovf_plugin/presets/CurrentPresetWatcher.h
    corelib/ovf_plugin/presets/FileBrowserLauncher.cpp
    corelib/ovf_plugin/presets/FileBrowserLauncher.h
    corelib/ovf_plugin/presets/LibraryDialogs.h
    corelib/ovf_plugin/presets/LibraryEntryList.cpp
    corelib/ovf_plugin/presets/LibraryEntryList.h
    corelib/ovf_plugin/presets/LibraryPath.cpp
    corelib/ovf_plugin/presets/LibraryPath.h
    corelib/ovf_plugin/presets/PresetFile.cpp
    corelib/ovf_plugin/presets/PresetFile.h
    corelib/ovf_plugin/presets/PresetFileOperations.cpp
    corelib/ovf_plugin/presets/PresetFileOperations.h
    corelib/ovf_plugin/presets/PresetMetadata.cpp
    corelib/ovf_plugin/presets/PresetMetadata.h
    corelib/ovf_plugin/presets/SystemTrash.cpp
    corelib/ovf_plugin/presets/SystemTrash.h
    corelib/ovf_plugin/presets/config_library_file.cpp
    corelib/ovf_plugin/presets/config_library_file.h
    corelib/ovf_plugin/presets/configuration_target.cpp
    corelib/ovf_plugin/presets/configuration_target.h
    corelib/ovf_plugin/xci/ParameterNodes.cpp
    corelib/ovf_plugin/xci/ParameterNodes.h)
ovf_add_layer(ovf_state BELOW ovf_dsp FILES ${OVF_STATE_FILES})
# The desktop's trash, including the per-volume trash of other file systems:
# GIO's headers only, as the trash loads the library at its first use.
target_include_directories(ovf_state SYSTEM PRIVATE ${OVF_GIO_INCLUDE_DIRS})

# The preset menu, the manager window and the dialogs the file operations ask
# through keep the folder of the presets; they are widgets.
set(OVF_GUI_FILES
    corelib/ovf_plugin/lookandfeel/BasicWindowHolder.cpp
    corelib/ovf_plugin/lookandfeel/BasicWindowHolder.h
    corelib/ovf_plugin/lookandfeel/Borders.cpp
    corelib/ovf_plugin/lookandfeel/Borders.h
    corelib/ovf_plugin/lookandfeel/CaptionHover.cpp
    corelib/ovf_plugin/lookandfeel/CaptionHover.h
    corelib/ovf_plugin/lookandfeel/CompactSlider.cpp
    corelib/ovf_plugin/lookandfeel/CompactSlider.h
    corelib/ovf_plugin/lookandfeel/DelayedCallbacks.cpp
    corelib/ovf_plugin/lookandfeel/DelayedCallbacks.h
    corelib/ovf_plugin/lookandfeel/DialogBox.cpp
    corelib/ovf_plugin/lookandfeel/DialogBox.h
    corelib/ovf_plugin/lookandfeel/DrawingHelpers.cpp
    corelib/ovf_plugin/lookandfeel/DrawingHelpers.h
    corelib/ovf_plugin/lookandfeel/EmbeddedTypeface.cpp
    corelib/ovf_plugin/lookandfeel/EmbeddedTypeface.h
    corelib/ovf_plugin/lookandfeel/EnclosingEditor.cpp
    corelib/ovf_plugin/lookandfeel/EnclosingEditor.h
    corelib/ovf_plugin/lookandfeel/Fader.cpp
    corelib/ovf_plugin/lookandfeel/Fader.h
    corelib/ovf_plugin/lookandfeel/FaderLaf.cpp
    corelib/ovf_plugin/lookandfeel/FaderLaf.h
    corelib/ovf_plugin/lookandfeel/FlexibleMeter.cpp
    corelib/ovf_plugin/lookandfeel/FlexibleMeter.h
    corelib/ovf_plugin/lookandfeel/GenericDialog.cpp
    corelib/ovf_plugin/lookandfeel/GenericDialog.h
    corelib/ovf_plugin/lookandfeel/GrooveSelector.cpp
    corelib/ovf_plugin/lookandfeel/GrooveSelector.h
    corelib/ovf_plugin/lookandfeel/ImageDropBox.cpp
    corelib/ovf_plugin/lookandfeel/ImageDropBox.h
    corelib/ovf_plugin/lookandfeel/Knob.cpp
    corelib/ovf_plugin/lookandfeel/Knob.h
    corelib/ovf_plugin/lookandfeel/KnobLaf.cpp
    corelib/ovf_plugin/lookandfeel/KnobLaf.h
    corelib/ovf_plugin/lookandfeel/LabelOV.cpp
    corelib/ovf_plugin/lookandfeel/LabelOV.h
    corelib/ovf_plugin/lookandfeel/LabelledComponent.cpp
    corelib/ovf_plugin/lookandfeel/LabelledComponent.h
    corelib/ovf_plugin/lookandfeel/Look.cpp
    corelib/ovf_plugin/lookandfeel/Look.h
    corelib/ovf_plugin/lookandfeel/LookAndFeelOV.cpp
    corelib/ovf_plugin/lookandfeel/LookAndFeelOV.h
    corelib/ovf_plugin/lookandfeel/LookResources.cpp
    corelib/ovf_plugin/lookandfeel/LookResources.h
    corelib/ovf_plugin/lookandfeel/MeterPeakValue.cpp
    corelib/ovf_plugin/lookandfeel/MeterPeakValue.h
    corelib/ovf_plugin/lookandfeel/ModulationSourceButton.cpp
    corelib/ovf_plugin/lookandfeel/ModulationSourceButton.h
    corelib/ovf_plugin/lookandfeel/PlainButtons.cpp
    corelib/ovf_plugin/lookandfeel/PlainButtons.h
    corelib/ovf_plugin/lookandfeel/PopupKnobValue.cpp
    corelib/ovf_plugin/lookandfeel/PopupKnobValue.h
    corelib/ovf_plugin/lookandfeel/PushButton.cpp
    corelib/ovf_plugin/lookandfeel/PushButton.h
    corelib/ovf_plugin/lookandfeel/SimpleComboBox.cpp
    corelib/ovf_plugin/lookandfeel/SimpleComboBox.h
    corelib/ovf_plugin/lookandfeel/SliderBase.cpp
    corelib/ovf_plugin/lookandfeel/SliderBase.h
    corelib/ovf_plugin/lookandfeel/SliderLabelCompVerticalBar.cpp
    corelib/ovf_plugin/lookandfeel/SliderLabelCompVerticalBar.h
    corelib/ovf_plugin/lookandfeel/SliderModulationRing.cpp
    corelib/ovf_plugin/lookandfeel/SliderModulationRing.h
    corelib/ovf_plugin/lookandfeel/StatusLamps.cpp
    corelib/ovf_plugin/lookandfeel/StatusLamps.h
    corelib/ovf_plugin/lookandfeel/WindowPointer.cpp
    corelib/ovf_plugin/lookandfeel/WindowPointer.h
    corelib/ovf_plugin/lookandfeel/XmlDialogBox.cpp
    corelib/ovf_plugin/lookandfeel/XmlDialogBox.h
    corelib/ovf_plugin/xci/ComponentDesigner.cpp
    corelib/ovf_plugin/xci/ComponentDesigner.h
    corelib/ovf_plugin/xci/ComponentPropertiesEditor.cpp
    corelib/ovf_plugin/xci/ComponentPropertiesEditor.h
    corelib/ovf_plugin/xci/ComponentPropertiesWindow.cpp
    corelib/ovf_plugin/xci/ComponentPropertiesWindow.h
    corelib/ovf_plugin/xci/ControlGestures.cpp
    corelib/ovf_plugin/xci/ControlGestures.h
    corelib/ovf_plugin/xci/GoniometerBinClassifier.cpp
    corelib/ovf_plugin/xci/GoniometerBinClassifier.h
    corelib/ovf_plugin/xci/GoniometerHistogram.cpp
    corelib/ovf_plugin/xci/GoniometerHistogram.h
    corelib/ovf_plugin/xci/ObjConfig.h
    corelib/ovf_plugin/xci/PluginParameterButton.h
    corelib/ovf_plugin/xci/PluginParameterKnob.h
    corelib/ovf_plugin/xci/PresetNamePulse.cpp
    corelib/ovf_plugin/xci/PresetNamePulse.h
    corelib/ovf_plugin/xci/PresetTopBar.cpp
    corelib/ovf_plugin/xci/PresetTopBar.h
    corelib/ovf_plugin/xci/TopBarMenu.cpp
    corelib/ovf_plugin/xci/TopBarMenu.h
    corelib/ovf_plugin/xci/UiDefinition.cpp
    corelib/ovf_plugin/xci/UiDefinition.h
    corelib/ovf_plugin/xci/XciBuilder.cpp
    corelib/ovf_plugin/xci/XciBuilder.h
    corelib/ovf_plugin/xci/XciFactoryMap.cpp
    corelib/ovf_plugin/xci/XciFactoryMap.h
    corelib/ovf_plugin/xci/XciGoniometer.cpp
    corelib/ovf_plugin/xci/XciGoniometer.h
    corelib/ovf_plugin/xci/XmlComponentInterface.cpp
    corelib/ovf_plugin/xci/XmlComponentInterface.h
    corelib/ovf_plugin/xci/XmlFlexibleMeter.cpp
    corelib/ovf_plugin/xci/XmlFlexibleMeter.h
    corelib/ovf_plugin/xci/XmlMeterFlexMultiChannel.cpp
    corelib/ovf_plugin/xci/XmlMeterFlexMultiChannel.h
    corelib/ovf_plugin/xci/XmlTopBar.cpp
    corelib/ovf_plugin/xci/XmlTopBar.h
    corelib/ovf_plugin/xci/widgets/ImageLoading.cpp
    corelib/ovf_plugin/xci/widgets/ImageLoading.h
    corelib/ovf_plugin/xci/widgets/ModRingLabel.cpp
    corelib/ovf_plugin/xci/widgets/ModRingLabel.h
    corelib/ovf_plugin/xci/widgets/PanelTab.cpp
    corelib/ovf_plugin/xci/widgets/PanelTab.h
    corelib/ovf_plugin/xci/widgets/XciButton.cpp
    corelib/ovf_plugin/xci/widgets/XciButton.h
    corelib/ovf_plugin/xci/widgets/XciFileBrowser.cpp
    corelib/ovf_plugin/xci/widgets/XciFileBrowser.h
    corelib/ovf_plugin/xci/widgets/XciImage.cpp
    corelib/ovf_plugin/xci/widgets/XciImage.h
    corelib/ovf_plugin/xci/widgets/XciSplashScreen.cpp
    corelib/ovf_plugin/xci/widgets/XciSplashScreen.h
    corelib/ovf_plugin/xci/widgets/XmlLowkeyMenu.cpp
    corelib/ovf_plugin/xci/widgets/XmlLowkeyMenu.h
    corelib/ovf_plugin/xci/widgets/XmlMasterPanel.cpp
    corelib/ovf_plugin/xci/widgets/XmlMasterPanel.h
    corelib/ovf_plugin/xci/widgets/XmlModulationSource.cpp
    corelib/ovf_plugin/xci/widgets/XmlModulationSource.h
    corelib/ovf_plugin/xci/widgets/XmlPanel.cpp
    corelib/ovf_plugin/xci/widgets/XmlPanel.h
    corelib/ovf_plugin/xci/widgets/XmlPluginBackground.cpp
    corelib/ovf_plugin/xci/widgets/XmlPluginBackground.h
    corelib/ovf_plugin/xci/widgets/XmlSliderOV.cpp
    corelib/ovf_plugin/xci/widgets/XmlSliderOV.h
    corelib/ovf_plugin/xci/widgets/XmlStereoVisualiser.cpp
    corelib/ovf_plugin/xci/widgets/XmlStereoVisualiser.h
    corelib/ovf_plugin/xci/windows/XciAboutWindow.cpp
    corelib/ovf_plugin/xci/windows/XciAboutWindow.h
    corelib/ovf_plugin/xci/windows/XciPresetSaver.cpp
    corelib/ovf_plugin/xci/windows/XciPresetSaver.h
    corelib/ovf_plugin/wizards/PluginTour.cpp
    corelib/ovf_plugin/wizards/PluginTour.h
    corelib/ovf_plugin/presets/configuration_view_dropdown.cpp
    corelib/ovf_plugin/presets/configuration_view_dropdown.h
    corelib/ovf_plugin/presets/configuration_view_manager.cpp
    corelib/ovf_plugin/presets/configuration_view_manager.h
    corelib/ovf_plugin/presets/LibraryDialogs.cpp)
ovf_add_layer(ovf_gui BELOW ovf_state FILES ${OVF_GUI_FILES})
# The embedded typeface reads its faces through FreeType, as JUCE does.
pkg_check_modules(OVF_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
target_link_libraries(ovf_gui PRIVATE OvfFrameworkData PkgConfig::OVF_FREETYPE)

set(OVF_FRAMEWORK_FILES
    corelib/ovf_plugin/common/ErrorMessageManager.cpp
    corelib/ovf_plugin/common/ErrorMessageManager.h
    corelib/ovf_plugin/common/HostParameterTexts.h
    corelib/ovf_plugin/common/KeyboardFocusMark.cpp
    corelib/ovf_plugin/common/KeyboardFocusMark.h
    corelib/ovf_plugin/common/MessageThreadHold.cpp
    corelib/ovf_plugin/common/MessageThreadHold.h
    corelib/ovf_plugin/common/OrvanePluginEditor.cpp
    corelib/ovf_plugin/common/OrvanePluginEditor.h
    corelib/ovf_plugin/common/OrvaneProcessor.cpp
    corelib/ovf_plugin/common/OrvaneProcessor.h
    corelib/ovf_plugin/common/OrvaneSubProcessor.cpp
    corelib/ovf_plugin/common/OrvaneSubProcessor.h
    corelib/ovf_plugin/common/PublishedState.cpp
    corelib/ovf_plugin/common/PublishedState.h
    corelib/ovf_plugin/common/VisibleFocusTraverser.cpp
    corelib/ovf_plugin/common/VisibleFocusTraverser.h)
ovf_add_layer(ovf_framework BELOW ovf_gui FILES ${OVF_FRAMEWORK_FILES})

# The product: its engine, its editor and its resources, compiled into the
# plug-in's shared code with JUCE.
set(OVF_PRODUCT_FILES
    product/audio/CircularAudioBuffer.cpp
    product/audio/CircularAudioBuffer.h
    product/audio/DetuneShifter.cpp
    product/audio/DetuneShifter.h
    product/audio/DimensionExpander.cpp
    product/audio/DimensionExpander.h
    product/audio/EngineFilterStates.h
    product/audio/StereoDelay.cpp
    product/audio/StereoDelay.h
    product/audio/StereoMatrix.cpp
    product/audio/StereoMatrix.h
    product/audio/StereoMatrixEightLanes.cpp
    product/audio/StereoMatrixLanes.h
    product/audio/Vexamond.cpp
    product/audio/Vexamond.h
    product/audio/VexamondAudioProcessor.cpp
    product/audio/VexamondAudioProcessor.h
    product/audio/VexamondDefinition.cpp
    product/audio/VexamondDefinition.h
    product/audio/VexamondPresetConfigurationTarget.cpp
    product/audio/VexamondPresetConfigurationTarget.h
    product/audio/VexamondProductDescription.cpp
    product/audio/VexamondProductDescription.h
    product/editor/BassBypassPanel.cpp
    product/editor/BassBypassPanel.h
    product/editor/EasyLabel.cpp
    product/editor/EasyLabel.h
    product/editor/FlexibleMeter.cpp
    product/editor/FlexibleMeter.h
    product/editor/InputRoutingMode.h
    product/editor/LfoShapeButton.cpp
    product/editor/LfoShapeButton.h
    product/editor/MeterPeakValue.cpp
    product/editor/MeterPeakValue.h
    product/editor/OutputPanel.cpp
    product/editor/OutputPanel.h
    product/editor/PhaseMeter.cpp
    product/editor/PhaseMeter.h
    product/editor/ProductLogoDrawable.cpp
    product/editor/ProductLogoDrawable.h
    product/editor/TempoSyncSlider.cpp
    product/editor/TempoSyncSlider.h
    product/editor/ValueOverlay.cpp
    product/editor/ValueOverlay.h
    product/editor/Vexamond3DButton.cpp
    product/editor/Vexamond3DButton.h
    product/editor/VexamondAudioProcessorEditor.cpp
    product/editor/VexamondAudioProcessorEditor.h
    product/editor/VexamondBackground.cpp
    product/editor/VexamondBackground.h
    product/editor/VexamondChannel.cpp
    product/editor/VexamondChannel.h
    product/editor/VexamondContainer.cpp
    product/editor/VexamondContainer.h
    product/editor/VexamondFxPanel.cpp
    product/editor/VexamondFxPanel.h
    product/editor/VexamondImageButton.cpp
    product/editor/VexamondImageButton.h
    product/editor/VexamondInputRouting.cpp
    product/editor/VexamondInputRouting.h
    product/editor/VexamondKnob.cpp
    product/editor/VexamondKnob.h
    product/editor/VexamondLfoPanel.cpp
    product/editor/VexamondLfoPanel.h
    product/editor/VexamondModMatrix.cpp
    product/editor/VexamondModMatrix.h
    product/editor/VexamondPanel.cpp
    product/editor/VexamondPanel.h
    product/editor/XciKnobVexamond.cpp
    product/editor/XciKnobVexamond.h
    product/editor/XciPhaseMeter.cpp
    product/editor/XciPhaseMeter.h
    product/editor/XciVexamondDisplay.cpp
    product/editor/XciVexamondDisplay.h
    product/editor/XciVexamondGoniometer.cpp
    product/editor/XciVexamondGoniometer.h
    product/editor/XmlBottomBar.cpp
    product/editor/XmlBottomBar.h
    product/editor/XmlMeterFlexMultiChannel.cpp
    product/editor/XmlMeterFlexMultiChannel.h
    product/editor/XmlTopBar.cpp
    product/editor/XmlTopBar.h
    product/resources/EmbeddedFonts.cpp
    product/resources/EmbeddedFonts.h
    product/resources/NamedResourceInstaller.cpp
    product/resources/NamedResources.cpp
    product/resources/NamedResources.h)
