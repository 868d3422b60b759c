// Build profiles: one row per engine-binding deliverable. A build picks its
// row with -DBINDING_PROFILE=<index>; everything that differs between builds
// is read from here.
#ifndef BINDING_PROFILES_HPP
#define BINDING_PROFILES_HPP

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace binding {

// Engine releases in the order in which they came out.
enum class Release : std::uint8_t {
    R2014, R2015, R2016, R2016a, R2016b,  // older entry set
    R2017, R2017b, R2018, R2018b, R2020, R2020_11, R2021,
};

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
    std::uint8_t nvars;             // module variables: vers_tlvdll, then sz_lid, sz_sid
};

inline constexpr Profile kProfiles[] = {
    {"_pytlvsim2021", "OrvWin32", Release::R2021, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlv_th2021", "OrvWin32", Release::R2021, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim", "Talvena_SIM", Release::R2020_11, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlv_th", "Talvena_SIM", Release::R2020_11, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim2020", "OrvWin32", Release::R2020, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim2018b", "OrvWin32", Release::R2018b, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim2018", "OrvWin32", Release::R2018, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlv_th2018", "OrvWin32", Release::R2018, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim2017b", "OrvWin32", Release::R2017b, EntrySet::Current, 20161124, 20160706, 26, 3},
    {"_pytlvsim2017", "OrvWin32", Release::R2017, EntrySet::Current, 20161124, 20160706, 26, 3},
    // The earlier engines: their own open dates (iniorvfld exists from 2016 on),
    // a 20-character reference date, and in 2014 vers_tlvdll alone.
    {"_pytlvsim2016b", "OrvWin32", Release::R2016b, EntrySet::Older, 20161124, 20160706, 20, 3},
    {"_pytlv_th2016b", "OrvWin32", Release::R2016b, EntrySet::Older, 20161124, 20160706, 20, 3},
    {"_pytlvsim2016a", "OrvWin32", Release::R2016a, EntrySet::Older, 20160706, 20160706, 20, 3},
    {"_pytlv_th2016", "OrvWin32", Release::R2016, EntrySet::Older, 20160409, 20160409, 20, 3},
    {"_pytlvsim2015", "OrvWin32", Release::R2015, EntrySet::Older, 20160115, 0, 20, 3},
    {"_pytlv_th2015", "OrvWin32", Release::R2015, EntrySet::Older, 20160115, 0, 20, 3},
    {"_pytlvsim2014", "OrvWin32", Release::R2014, EntrySet::Older, 20141001, 0, 20, 1},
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

// Mask of the builds of the given releases: of(Release::R2015, Release::R2016).
template <typename... R> constexpr std::uint64_t of(R... releases) {
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < kProfileCount; ++i)
        for (Release r : {releases...})
            if (kProfiles[i].release == r) m |= std::uint64_t{1} << i;
    return m;
}
inline constexpr std::uint64_t kEarlier =
    of(Release::R2014, Release::R2015, Release::R2016, Release::R2016a, Release::R2016b);
// The earlier releases in groups that recur in the routine sets.
inline constexpr std::uint64_t k2014to2015 = of(Release::R2014, Release::R2015);
inline constexpr std::uint64_t k2015to2016b = of(Release::R2015, Release::R2016, Release::R2016a, Release::R2016b);
inline constexpr std::uint64_t k2016to2016b = of(Release::R2016, Release::R2016a, Release::R2016b);
inline constexpr std::uint64_t k2016ato2016b = of(Release::R2016a, Release::R2016b);
inline constexpr std::uint64_t k2016b = of(Release::R2016b);

// Whether every build of the entry set reads the reference date at `width`:
// each set's adapter sizes the date buffer by one constant.
constexpr bool same_date_width(EntrySet set, std::int16_t width) {
    for (const Profile& p : kProfiles)
        if (p.entries == set && p.sz_date != width) return false;
    return true;
}

// The profile of the module being built (defined by the module's own unit).
const Profile& this_profile();

}  // namespace binding

#endif
