// Build profiles: one row per engine-binding deliverable. A build picks its
// row with -DBINDING_PROFILE=<index>; everything that differs between builds
// is read from here.
#ifndef BINDING_PROFILES_HPP
#define BINDING_PROFILES_HPP

#include <cstddef>
#include <cstdint>

namespace binding {

// Engine releases in the order in which they came out.
enum class Release : std::uint8_t { R2017, R2017b, R2018, R2018b, R2020, R2020_11, R2021 };

// The two argument lists of the entries that changed between engine
// generations (NBTSDemand, NBTSDevice, TSDevice, cGetDateref).
enum class EntrySet : std::uint8_t { Older, Current };

struct Profile {
    const char* module;      // also the export name PyInit_<module>
    const char* library;     // engine library bound by name at load time
    Release release;
    EntrySet entries;
    std::int32_t min_open;          // open-status rule of iniorv
    std::int32_t min_open_folder;   // open-status rule of iniorvfld
    std::int16_t sz_date;           // width of the reference date
};

inline constexpr Profile kProfiles[] = {
    {"_pytlvsim2021", "OrvWin32", Release::R2021, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlv_th2021", "OrvWin32", Release::R2021, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim", "Talvena_SIM", Release::R2020_11, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlv_th", "Talvena_SIM", Release::R2020_11, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim2020", "OrvWin32", Release::R2020, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim2018b", "OrvWin32", Release::R2018b, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim2018", "OrvWin32", Release::R2018, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlv_th2018", "OrvWin32", Release::R2018, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim2017b", "OrvWin32", Release::R2017b, EntrySet::Current, 20161124, 20160706, 26},
    {"_pytlvsim2017", "OrvWin32", Release::R2017, EntrySet::Current, 20161124, 20160706, 26},
};
inline constexpr std::size_t kProfileCount = sizeof(kProfiles) / sizeof(kProfiles[0]);
static_assert(kProfileCount <= 64, "profile masks are 64 bits wide");

// Mask of the builds that run the current code from release `r` on.
constexpr std::uint64_t since(Release r) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < kProfileCount; ++i)
        if (kProfiles[i].entries == EntrySet::Current && kProfiles[i].release >= r) m |= std::uint64_t{1} << i;
    return m;
}
inline constexpr std::uint64_t kCurrent = since(Release::R2017);

// The profile of the module being built (defined by the module's own unit).
const Profile& this_profile();

}  // namespace binding

#endif
