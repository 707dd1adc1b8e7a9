// Copies of files that the store is about to overwrite while another record
// may still need them (a damaged profile before its seed, a setting file that
// another tag may name).
#pragma once

#include <string>

// Copies the file beside itself as "<name>.old", or "<name>.old2" and on when
// that is taken, never over an earlier copy, and records a store notice.
// Returns the copy's path; empty (last error set) when no copy could be made.
std::string KeepFileAside(const std::string& path);
