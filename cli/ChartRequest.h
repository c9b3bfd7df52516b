#ifndef ZELVANO_CLI_CHARTREQUEST_H
#define ZELVANO_CLI_CHARTREQUEST_H

#include "chart/ChartRenderer.h"
#include "export/PictureExport.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace zelvano {

/// A file to write, or standard output for "-".
struct OutputName {
    std::string name; ///< the bytes given: a file name need not be UTF-8
    bool isStandardOutput() const { return name == "-"; }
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
    bool compatibility = false; ///< the two people's compatibility on standard output
};

/// A command line that cannot be run; the message says what is wrong, in one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace zelvano

#endif
