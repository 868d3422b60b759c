// Stand-in entries: opening, closing and steering the engine.
#include "core.hpp"

using namespace standin;

extern "C" {

int32_t ORV_CALLEE VBOpenOrvana() {
    Rec r("VBOpenOrvana");
    g_net.open = true;
    return result("VBOpenOrvana", standin::kVersion);
}

int32_t ORV_CALLEE VBOpenOrvanaFld(const char* folder, int32_t len_folder) {
    Rec("VBOpenOrvanaFld").s(folder, len_folder).len(len_folder);
    g_net.open = true;
    g_net.folder = key(folder, len_folder);
    return result("VBOpenOrvanaFld", standin::kVersion);
}

void ORV_CALLEE VBCloseOrvana() {
    Rec r("VBCloseOrvana");
    g_net.open = false;
}

int32_t ORV_CALLEE SetBatchMode(const int32_t* batch) {
    Rec("SetBatchMode").i(batch);
    g_net.batch = *batch;
    return result("SetBatchMode", 0);
}

void ORV_CALLER cChangeWorkFolder(const char* folder, int8_t* exists, int32_t len_folder) {
    Rec("cChangeWorkFolder").s(folder, len_folder).i8(exists).len(len_folder);
    put("cChangeWorkFolder", 1, exists, 1, [&] {
        *exists = len_folder > 0 ? 1 : 0;
        if (len_folder > 0) g_net.folder = key(folder, len_folder);
    });
}

}  // extern "C"
