#ifndef ZELVANO_CLI_CHARTREQUEST_H
#define ZELVANO_CLI_CHARTREQUEST_H

#include "chart/ChartRenderer.h"
#include "export/PictureExport.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace zelvano {

/// A file to write, or standard output for "-".
struct OutputName {
    QString name;
    bool isStandardOutput() const { return name == QLatin1String("-"); }
};

/// What one run of zelvano-chart is asked to do.
struct ChartRequest {
    ChartInputs inputs;
    int width = 2524; ///< the window's export size: 4 × its box at the starting size
    int height = 1208;
    std::optional<OutputName> picture;
    PictureFormat pictureFormat = PictureFormat::Png;
    bool print = false;
    std::optional<OutputName> values;
    std::optional<OutputName> calendar;
};

/// A command line that cannot be run; the message says what is wrong, in one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zelvano

#endif
