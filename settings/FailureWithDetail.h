#ifndef ZELVANO_SETTINGS_FAILUREWITHDETAIL_H
#define ZELVANO_SETTINGS_FAILUREWITHDETAIL_H

#include <stdexcept>
#include <string>

namespace zelvano {

/**
 * @brief A failure whose message stays the program's fixed one, with a detail that says more:
 * the file and the system's reason ("<path>: Is a directory"), shown beside the message.
 */
class FailureWithDetail : public std::runtime_error {
public:
    FailureWithDetail(const std::string& message, std::string detail)
        : std::runtime_error(message), m_detail(std::move(detail))
    {
    }
    const std::string& detail() const noexcept { return m_detail; }

private:
    std::string m_detail;
};

} // namespace zelvano

#endif
