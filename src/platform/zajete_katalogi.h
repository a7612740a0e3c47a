#pragma once
// Working folders of running programs. A program holds an exclusive lock
// (flock) on every working folder it makes; the system releases it when the
// program ends in whatever way, SIGKILL and a crash included. A folder of
// the same kind that no program holds is a leftover of one that died, and
// the next program removes it.
#include <filesystem>
#include <string_view>

namespace tervo {

// Holds the lock on `katalog` until the program ends (or ZwolnijKatalog).
// Returns the descriptor, -1 when the file system cannot lock (the folder is
// then never taken for a leftover either).
int ZajmijKatalog(const std::filesystem::path& katalog);
void ZwolnijKatalog(int deskryptor);

// Removes the folders in `gdzie` whose names begin with `poczatek`, that
// belong to this user, held by no program and unchanged for a minute (a
// folder just made is locked a moment after it appears). Symbolic links and
// files are left alone; what cannot be removed stays. Returns how many were
// removed.
int UsunPorzuconeKatalogi(const std::filesystem::path& gdzie, std::string_view poczatek);

}  // namespace tervo
