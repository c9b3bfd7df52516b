#ifndef ZELVANO_CLI_COMMANDLINEREFUSAL_H
#define ZELVANO_CLI_COMMANDLINEREFUSAL_H

#include <string>

namespace zelvano {

class Refusal;

/// @brief zelvano-chart's words for @p refusal: English, as its other messages, UTF-8.
std::string commandLineRefusal(const Refusal& refusal);

} // namespace zelvano

#endif
