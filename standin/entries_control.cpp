// Stand-in entries: opening, closing and steering the engine.
#include "core.hpp"
#include "shared.hpp"

namespace standin {

// Marks the network open and returns version, unless a test set a result.
std::int32_t open_engine(const char* entry, std::int32_t version) {
    Rec r(entry);
    g_net.open = true;
    return result(entry, version);
}

// Clears only the open flag: queued commands, folder and batch mode stay until standin_reset.
void close_engine(const char* entry) {
    Rec r(entry);
    g_net.open = false;
}

// The batch flag is stored as given, and the status is 0.
std::int32_t set_batch_mode(const char* entry, const std::int32_t* batch) {
    Rec(entry).i(batch);
    g_net.batch = *batch;
    return result(entry, 0);
}

}  // namespace standin

using namespace standin;

extern "C" {

int32_t ORV_CALLEE VBOpenOrvana() { return open_engine("VBOpenOrvana", standin::kVersion); }

int32_t ORV_CALLEE VBOpenOrvanaFld(const char* folder, int32_t len_folder) {
    Rec("VBOpenOrvanaFld").s(folder, len_folder).len(len_folder);
    g_net.open = true;
    g_net.folder = key(folder, len_folder);
    return result("VBOpenOrvanaFld", standin::kVersion);
}

void ORV_CALLEE VBCloseOrvana() { close_engine("VBCloseOrvana"); }

int32_t ORV_CALLEE SetBatchMode(const int32_t* batch) { return set_batch_mode("SetBatchMode", batch); }

// The folder is stored inside the built-in write, so when a test sets bytes for exists the folder
// stays as it was; a zero length gives exists 0 and also leaves the folder unchanged.
void ORV_CALLER cChangeWorkFolder(const char* folder, int8_t* exists, int32_t len_folder) {
    Rec("cChangeWorkFolder").s(folder, len_folder).i8(exists).len(len_folder);
    put("cChangeWorkFolder", 1, exists, 1, [&] {
        *exists = len_folder > 0 ? 1 : 0;
        if (len_folder > 0) g_net.folder = key(folder, len_folder);
    });
}

}  // extern "C"
