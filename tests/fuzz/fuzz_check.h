// What a fuzz target asserts beyond the sanitizers: a broken property stops the process with a
// message, which libFuzzer reports as a crash and the replay test as a failure.
#pragma once

namespace amberlow::fuzz {

void require(bool holds, const char* property);

} // namespace amberlow::fuzz
