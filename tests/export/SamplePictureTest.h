#ifndef ZELVANO_TESTS_EXPORT_SAMPLEPICTURETEST_H
#define ZELVANO_TESTS_EXPORT_SAMPLEPICTURETEST_H

#include "SampleChart.h"
#include "export/ExportBitmap.h"
#include "export/ExportJpeg.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvano::test {

inline constexpr int PictureWidth = 4 * BoxWidth;
inline constexpr int PictureHeight = 4 * BoxHeight;

/// The sample chart drawn at four times the box's size, and a folder to save it in.
class SamplePictureTest : public ::testing::Test {
protected:
    SamplePictureTest()
    {
        m_bitmap.resize(PictureWidth, PictureHeight);
        m_bitmap.drawChart(sampleInputs());
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    ExportBitmap m_bitmap;
    ExportJpeg m_jpeg;
};

} // namespace zelvano::test

#endif
