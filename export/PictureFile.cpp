#include "export/PictureFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <stdexcept>

namespace zelvano {

namespace {

[[noreturn]] void failWrite()
{
    throw std::runtime_error("Stream write error");
}

/// Renaming over a device node would replace the device itself with a plain file.
bool isSpecialFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isFile() && !info.isDir();
}

} // namespace

PictureFile::PictureFile(const QString& fileName)
{
    if (isSpecialFile(fileName)) {
        m_file = std::make_unique<QFile>(fileName);
    } else {
        auto saveFile = std::make_unique<QSaveFile>(fileName);
        // In a folder that takes no new files nothing can be written beside the file: a file
        // the user may write is then written in place rather than not at all.
        saveFile->setDirectWriteFallback(true);
        m_file = std::move(saveFile);
    }
    // The callers hand over large pieces; Qt's own buffer would only copy them once more.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw std::runtime_error("Cannot create file " + fileName.toStdString());
}

PictureFile::PictureFile(StandardOutput) : m_file(std::make_unique<QFile>())
{
    auto* output = static_cast<QFile*>(m_file.get());
    if (!output->open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        throw std::runtime_error("Cannot create file -");
}

PictureFile::~PictureFile() = default; // an uncommitted replacement is discarded

void PictureFile::write(std::span<const std::uint8_t> bytes)
{
    const auto size = static_cast<qint64>(bytes.size());
    if (m_file->write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        failWrite();
}

void PictureFile::commit()
{
    if (auto* saveFile = qobject_cast<QSaveFile*>(m_file.get())) {
        if (!saveFile->commit())
            failWrite();
        return;
    }
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        failWrite();
}

} // namespace zelvano
