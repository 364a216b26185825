#pragma once
// File names cross from Qt to the Qt-free layers as the bytes the file system uses.

#include <QFile>
#include <QString>
#include <string>

inline QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
inline std::string ToLocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}
