// The plug-in's own request for a picture of its open editor, sent as effVendorSpecific with
// index kSnapshotRequest, the path of the PNG file to write in ptr, the flags below in value and
// the meter's gain in opt; answered 1 when the file was written. The command-line host uses it
// to show the editor where the window system lets the plug-in read its own window back (the
// headless back end).
#pragma once

#include "plugin/vst_abi.h"

#include <optional>

constexpr VstInt32 kSnapshotRequest = fourCharCode("TvSn");
// opt holds the gain the meter shows (1.0: no reduction), in place of the engine's.
constexpr VstIntPtr kSnapshotMeterGain = 1;
// The about screen shows, as after a click on the title.
constexpr VstIntPtr kSnapshotAbout = 2;

// The size the editor shows at from now on, in percent of its own, asked as effVendorSpecific
// with index kEditorSizeRequest and the percent in value; answered 1 for a size it offers.
constexpr VstInt32 kEditorSizeRequest = fourCharCode("TvZm");

// The gain the meter shows now (1.0: no reduction), asked as effVendorSpecific with index
// kMeterGainRequest from any thread but the audio thread; the plug-in writes it into the double
// that ptr points to and answers 1.
constexpr VstInt32 kMeterGainRequest = fourCharCode("TvMg");

struct SnapshotRequest {
    const char* path = nullptr;
    bool about = false;
    std::optional<double> meterGain;
};
