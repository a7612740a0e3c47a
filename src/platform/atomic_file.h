#pragma once
// Atomic replacement of a file, the one way the program writes files in
// place. The new content goes into a temporary file created exclusively
// beside the target under a unique name (O_EXCL: no symbolic link is
// followed, no file of another program is reused), is flushed to the disk
// (fsync), closed, renamed over the target, and the folder is flushed too. On
// any failure of a write, the flush, the close or the rename the temporary
// file is deleted and the old file stays as it was, so the file on disk is
// always either the old or the complete new one.
//
// A symbolic link as target is kept: the file it leads to is replaced. The
// mode (and, where allowed, the owner) of a file being replaced is kept; a
// new file gets 0666 less the umask. A file without write permission is
// refused, not replaced.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/teksty.h"

namespace tervo {

class TZapisAtomowy {
public:
  // `opis` names the kind of file in messages, in the genitive ("tabeli",
  // "pliku legend"), followed by the quoted path, or by `nazwa` when given
  // (a working file named as the user knows it). Throws tervo::Blad when the
  // target cannot be replaced.
  explicit TZapisAtomowy(const std::filesystem::path& cel, std::string opis = TekstLub(2086, "pliku"), std::string nazwa = {});
  ~TZapisAtomowy();  // deletes the temporary file unless Zatwierdz() succeeded
  TZapisAtomowy(const TZapisAtomowy&) = delete;
  TZapisAtomowy& operator=(const TZapisAtomowy&) = delete;

  void Pisz(const void* dane, std::size_t n);
  void Pisz(std::string_view dane) { Pisz(dane.data(), dane.size()); }
  // Flushes, closes and renames into place.
  void Zatwierdz();
  // A working file of the program's private temporary folder, which goes
  // with the program: replaced as above, but not flushed to the disk.
  void BezSynchronizacji() { synchronizuj_ = false; }
  // The file that is replaced (a symbolic link resolved).
  const std::filesystem::path& Cel() const { return cel_; }
  // The target as given (before a link is resolved), for the callers' messages.
  const std::filesystem::path& Podany() const { return podany_; }

private:
  friend void ZatwierdzRazem(std::initializer_list<TZapisAtomowy*> pliki);
  [[noreturn]] void blad(const std::string& co, int numer);
  void porzuc() noexcept;
  void zamknij();  // flush and close, ready for the rename

  std::string nazwa_;  // for messages
  std::filesystem::path podany_;
  std::filesystem::path cel_;
  std::filesystem::path tymczasowy_;
  std::string opis_;
  int fd_ = -1;
  bool synchronizuj_ = true;
};

// Commits files that belong together, such as a map and its table, so that
// two writers of the same pair never leave one file of each: every file is
// flushed and closed first, then all are renamed into place, in the order
// given, under an exclusive lock (flock) on the folder of the first, which
// every writer of a pair takes. Should a rename fail, the files renamed
// before it get their old contents back (kept as hard links meanwhile), so
// the pair on disk stays the old one.
void ZatwierdzRazem(std::initializer_list<TZapisAtomowy*> pliki);

// The whole content at once.
void ZapiszPlikAtomowo(const std::filesystem::path& cel, std::string_view dane, std::string opis = TekstLub(2086, "pliku"),
                       std::string nazwa = {});

// Flushes a folder to the disk, so the renames done in it last (errors are
// ignored: not every file system can flush a folder).
void SynchronizujKatalog(const std::filesystem::path& katalog);

// The file a path leads to: symbolic links followed, also a link whose
// target does not exist yet.
std::filesystem::path CelDowiazania(const std::filesystem::path& plik);

// For tests: after `bajtow` more bytes every write of this module fails as
// on a full disk (ENOSPC); nullopt switches the simulation off.
void SymulujPelnyDysk(std::optional<std::size_t> bajtow);

}  // namespace tervo
