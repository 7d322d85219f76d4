#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>

namespace platform::gnome {

// GNOME lets no program ask which window is in front; our Shell extension tells it, to the
// programs that registered with it alone. It owns a name on the session bus and offers one
// object there:
//   Register() -> (u pid, s wmClass, s title)   the caller is told each change from now on,
//                                               until it leaves the bus; the focused window
//   GetFocus() -> (u pid, s wmClass, s title)   the focused window; 0, "", "" for none
//   FocusChanged(u pid, s wmClass, s title)     the focus or the focused window's title changed
//   Leaving()                                   the extension stops
// Both signals go to each registered caller alone; a title that changes all the time is sent
// about once a second. While the screen is locked the shell runs no user extension, and the
// name is gone.
inline constexpr const char* kUuid = "horalog@brannoc.org";
inline constexpr const char* kBusName = "org.brannoc.Horalog.Foreground";
inline constexpr const char* kObjectPath = "/org/brannoc/Horalog/Foreground";
inline constexpr const char* kInterface = "org.brannoc.Horalog.Foreground";

// The two builds of the extension: GNOME 43 and 44 load imports.gi scripts, GNOME 45 and
// later ES modules.
enum class Variant { Legacy, Module };

// The variant for a shell of this version ("43.9", "45.rc", "46.2"); the older one when the
// version cannot be read, as the shells that do not tell it are the old ones.
Variant VariantFor(const QString& shellVersion);
// The folder of the variant's files among the tracker's resources.
QString ResourceFolder(Variant variant);

// The user's own copy: DATA_HOME/gnome-shell/extensions/UUID (DATA_HOME being
// ~/.local/share unless XDG_DATA_HOME says otherwise).
QString UserFolder(const QString& dataHome);

// Brings the user's copy in `target` to what `source` holds (extension.js and metadata.json):
// written when it is missing or when either file differs (another version or variant, or a
// copy left half-written), left alone when it is the same. A new copy is made in a folder
// beside it which then takes its place, so that the shell never finds half of one; a symlink
// there is replaced, never followed. True when it was written. Throws core::Error.
bool UpdateUserCopy(const QString& source, const QString& target);

// A string list as gsettings prints and reads it: ['a', 'b'], or @as [] when empty.
QStringList ParseStringList(const QString& text);
QString StringListText(const QStringList& list);

// What the tracker tells the user about the extension: nothing while it answers, while the
// screen is locked (the shell runs no extension then), or in the first seconds of a session
// (the shell loads its extensions after the programs it starts); after that, once, that it is
// missing. Times are those of a steady clock, in milliseconds.
class AdviceTimer {
 public:
  static constexpr std::int64_t kGraceMs = 15000;
  explicit AdviceTimer(std::int64_t startMs) : silentSince_(startMs) {}
  // The extension's state at `nowMs`; true exactly once, when the advice is due.
  bool Due(std::int64_t nowMs, bool answering, bool locked);
  // The advice was given (or is not wanted): never due again.
  void Done() { done_ = true; }
  bool done() const { return done_; }

 private:
  std::int64_t silentSince_;
  bool done_ = false;
};

}  // namespace platform::gnome
