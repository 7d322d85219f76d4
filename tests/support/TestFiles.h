#pragma once
// Whole files in tests: what a file holds (empty when it cannot be read), and a file written
// with given bytes.

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QString>

inline QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
