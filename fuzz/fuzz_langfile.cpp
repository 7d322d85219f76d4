// libFuzzer target for the language file reader, in memory: whatever bytes a downloaded file
// holds, loading either succeeds or fails with the format's error, and a loaded file answers
// every lookup. Dumping and rendering are fuzz_langfile_write's.
#include "localisation/LxLngFile.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace localisation;
  // The fuzzer's own buffer, not a copy: a read past its end is caught.
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  // Old files tell the native language by its name; half the inputs are read as that one.
  const QString name = size % 2 ? QStringLiteral("native.lng") : QStringLiteral("fuzz.lng");
  try {
    const auto file = TLxLangFile::FromBytes(name, bytes);
    for (qsizetype i = 0; i < file->Count(); ++i) {
      TLxLangStr* s = file->Strings(i);
      (void)s->UnicodeText();
      (void)s->PropName();
      if (file->FindByIdent(s->Ident()) == nullptr) std::abort();
    }
    // A lookup by name walks the form's entries; a few per form find what a walk can.
    for (qsizetype f = 0; f < file->Props().FormCount(); ++f) {
      const auto& entries = file->Props().FormProps(f);
      for (size_t e = 0; e < entries.size() && e < 4; ++e)
        (void)file->FindByProp(file->Props().FormAt(f).Name, entries[e].Path);
      if (!entries.empty())
        (void)file->FindByProp(file->Props().FormAt(f).Name, entries.back().Path);
    }
  } catch (const ELangFileError&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}
