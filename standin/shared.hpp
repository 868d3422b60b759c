// Entry bodies that both engine generations have under names of their own.
// Each family file defines the bodies its current entries run; the older
// entries (entries_earlier.cpp) run the same bodies under their names, so
// both generations answer from one set of built-in data. A body logs its
// record, looks up the test's overrides and answers under the entry name it
// is given.
#ifndef STANDIN_SHARED_HPP
#define STANDIN_SHARED_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace standin {

// ---- opening, closing and steering (entries_control.cpp)
std::int32_t open_engine(const char* entry, std::int32_t version);
void close_engine(const char* entry);
std::int32_t set_batch_mode(const char* entry, const std::int32_t* batch);

// ---- commands (entries_command.cpp)
void queue_command(const char* entry, const char* scmd, std::int32_t len_scmd);
void generate_command(const char* entry, const std::int32_t* mprinc, const std::int32_t* mmodul,
                      const std::int32_t* word, const char* scmd, const std::int32_t* extmode, std::int32_t len_scmd);
std::int32_t commit_commands(const char* entry, const std::int32_t* flg);
std::int32_t run_command(const char* entry, const char* scmd, std::int32_t len_scmd);
std::int32_t run_command_file(const char* entry, const char* filename, const char* args, std::int32_t len_filename,
                              std::int32_t len_args);

// ---- elements (entries_element.cpp)
std::int32_t object_count(const char* entry, const std::int32_t* typelt);
float value_by_id(const char* entry, std::int32_t type, const char* sid, const char* sattr, std::int32_t ls,
                  std::int32_t la, bool mean);
std::int16_t index_of_attribute(const char* entry, const char* sattr, std::int32_t len_sattr);
void node_position(const char* entry, const char* sid, double* x, double* y, float* z, float* dz,
                   std::int32_t len_sid);

// ---- identifiers, selections and branch geometry (entries_ids.cpp)
std::int32_t element_id(const char* entry, const std::int32_t* typelt, const std::int32_t* num, char* sid,
                        std::int32_t width);
std::int32_t string_attribute_by_id(const char* entry, const std::int32_t* typelt, const char* sid,
                                    const char* sattr, char* str, std::int32_t ls, std::int32_t la,
                                    std::int32_t width);
std::int32_t string_attribute_by_num(const char* entry, const std::int32_t* typelt, const std::int32_t* num,
                                     const char* sattr, char* str, std::int32_t la, std::int32_t width);
// Status 0 for a selection the engine holds, 1 for any other name; a found
// selection becomes the one that fetch_selection reads.
std::int32_t select_by_name(const char* entry, const char* sname, std::int32_t* nbelt, std::int32_t* typelt,
                            std::int32_t len_sname);
// Returns the number of members written.
std::int32_t fetch_selection(const char* entry, const std::int32_t* nbelt, std::int32_t* selbuf);
// The branch's points, at most `nbval`; the attribute's value at every
// point, or (`along`) growing from 0 at the branch's start. Returns the
// number of points written.
std::int32_t branch_polyline(const char* entry, bool along, const char* sid, const char* attr,
                             const std::int32_t* nbval, double* xb, double* yb, float* zb, float* vb,
                             std::int32_t ls, std::int32_t la);
void branch_end_nodes(const char* entry, const std::int32_t* iarc, std::int32_t* ni, std::int32_t* nf);

// ---- solver run and series (entries_series.cpp)
std::int32_t solve(const char* entry);
std::int32_t series_by_id(const char* entry, bool measured, const std::int32_t* typelt, const char* sid,
                          const char* sattr, const std::int32_t* nbval, float* vec_tim, float* vec_val,
                          const float* interval, std::int32_t ls, std::int32_t la);
std::int32_t measured_points(const char* entry, const std::int32_t* typelt, const char* sid, const char* sattr,
                             std::int32_t ls, std::int32_t la);

// ---- demand and device series, calibration and units (entries_demand.cpp)
// Points of a code's demand series or of a device's series; 0 for one the
// engine does not hold. An empty symbol names the device's first attribute.
std::int32_t demand_points(std::string_view code);
std::int32_t device_points(std::string_view id, std::string_view attr);
// A device's series at its own steps, its values as whole numbers (the
// older engines' form): times at `tim_arg`, then values and mode; never more
// than `room` points. Returns the number of points written.
std::int32_t device_whole_values(const char* entry, int tim_arg, std::string_view id, std::string_view attr,
                                 std::size_t room, float* tim, std::int32_t* val, std::int32_t* mode);
void calibration_indicator(const char* entry, const std::int32_t* typelt, const char* sid, float* val,
                           std::int32_t* ival, std::int32_t len_sid);
void system_variable(const char* entry, const char* varname, char* sval, std::int32_t* len_val, std::int32_t ln,
                     std::int32_t width);
void unit_name(const char* entry, const char* attr, char* att_name, std::int32_t* len_name, std::int32_t la,
               std::int32_t width);

// ---- demand pairs and the reference date (entries_codes.cpp)
// The demand of `code` at `node`; false when the node does not carry it.
bool node_demand(std::string_view node, std::string_view code, float* demand);
// Opens the cursor over the node's (code, demand) pairs; returns how many.
std::size_t open_demand_pairs(std::string_view node);
// Steps that cursor: code, demand and length at arguments 0 to 2; nothing
// past its end or before any opening.
void next_demand_pair(const char* entry, char* scode, float* csm, std::int32_t* length, std::int32_t width);
// Writes the reference date at argument `arg`; returns its length within
// the width.
std::int32_t reference_date(const char* entry, int arg, char* sdate, std::int32_t width);

// ---- model edits (entries_edits.cpp)
std::int32_t save_file(const char* entry, const char* sfile, const char* sversion, std::int32_t len_sfile,
                       std::int32_t len_sversion);

}  // namespace standin

#endif
