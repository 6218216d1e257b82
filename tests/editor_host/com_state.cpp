/*
 * Probes which COM mode the calling thread runs by trying to enter apartment-threaded COM, and
 * builds an effect on a temporary thread that runs multithreaded COM.
 */
#include "com_state.h"

#include <objbase.h>

#include <thread>

std::string comState() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // The thread already runs multithreaded COM; nothing was entered, so nothing is undone.
    if (result == RPC_E_CHANGED_MODE) {
        return "mta";
    }
    // Either success, S_OK or S_FALSE, added a reference, and releasing it leaves the thread as it
    // was found.
    if (SUCCEEDED(result)) {
        CoUninitialize();
    }
    return result == S_OK ? "none" : result == S_FALSE ? "sta" : "unknown";
}

LoadedEffect loadEffectOnWorker(const std::string& path, HostRecorder& recorder, std::string& error,
                                std::string& report) {
    LoadedEffect loaded;
    // Joining before the return keeps loaded, error and report, all captured by reference, alive
    // while the worker writes them.
    std::thread([&] {
        if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
            error = "the worker cannot start COM";
            return;
        }
        loaded = loadEffect(path, recorder, error);
        report = "worker=" + comState();
        CoUninitialize();
        report += " worker_left=" + comState();
    }).join();
    return loaded;
}
