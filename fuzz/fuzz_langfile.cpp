// libFuzzer target for the language file reader, in memory: whatever bytes a downloaded file
// holds, loading either succeeds or fails with the format's error, and a loaded file answers
// every lookup and dumps as source and JSON.
#include "localisation/LangSource.h"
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
    for (qsizetype f = 0; f < file->Props().FormCount(); ++f)
      for (const auto& e : file->Props().FormProps(f))
        (void)file->FindByProp(file->Props().FormAt(f).Name, e.Path);
    (void)DumpSource(*file);
    (void)DumpJson(*file);
  } catch (const ELangFileError&) {
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}
