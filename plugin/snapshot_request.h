// The plug-in's own request for a picture of its open editor, sent as effVendorSpecific with
// this index and the path of the PNG file to write in ptr; answered 1 when the file was written.
// The command-line host uses it to show the editor where the window system lets the plug-in
// read its own window back (the headless back end).
#pragma once

#include "plugin/vst_abi.h"

constexpr VstInt32 kSnapshotRequest = fourCharCode("TvSn");
