// How the effect names itself to hosts, in every plug-in format it is built for.
#pragma once

namespace amberlow {

inline constexpr const char* kEffectName = "Tav Amberlow";
// The maker's web domain.
inline constexpr const char* kVendor = "tav-soundlabs.de";
inline constexpr const char* kProduct = "Tav Amberlow - opto compressor";

} // namespace amberlow
