// How the effect names itself to hosts, in every plug-in format it is built for.
#pragma once

namespace amberlow {

inline constexpr const char* kEffectName = "Tav Amberlow";
// The maker's web domain.
inline constexpr const char* kVendor = "tav-soundlabs.de";
inline constexpr const char* kProduct = "Tav Amberlow - opto compressor";
// Who makes and looks after it, as the LV2 bundle and the Debian package name the maintainer.
inline constexpr const char* kMaker = "Tav Soundlabs";
inline constexpr const char* kMakerMail = "amberlow@tav-soundlabs.de";

} // namespace amberlow
