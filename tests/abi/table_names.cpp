// Prints each build's module name and the routines of its table, one build
// a line, for the import check (check_imports.py). A host program: it reads
// the rows at compile time and keeps only their names, so no adapter (and
// no engine entry) is compiled into it.
#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "routines.hpp"

namespace {

template <std::size_t P> constexpr auto names() {
    constexpr auto rows = binding::rows_of<P>();
    std::array<const char*, rows.size()> out{};
    for (std::size_t i = 0; i < rows.size(); ++i) out[i] = rows[i].name;
    return out;
}

template <std::size_t P> void print() {
    static constexpr auto kNames = names<P>();
    std::printf("%s", binding::kProfiles[P].module);
    for (const char* n : kNames) std::printf(" %s", n);
    std::printf("\n");
}

template <std::size_t... P> void print_all(std::index_sequence<P...>) { (print<P>(), ...); }

}  // namespace

int main() { print_all(std::make_index_sequence<binding::kProfileCount>()); }
