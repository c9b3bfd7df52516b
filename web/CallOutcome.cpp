/*
 * Runs calls made from the page's script, catches their exceptions and keeps how each ended as one
 * tab-separated line in a static string that zelvano_outcome returns.
 */
#include "web/CallOutcome.h"

#include "people/Refusal.h"
#include "settings/HouseholdFile.h"

#include <string>

namespace zelvano::web {
namespace {

std::string& outcome()
{
    // Starts as "ok", so a read before any guarded call reports success.
    static std::string kept = "ok";
    return kept;
}

} // namespace

int guardedCall(const std::function<int()>& call, int failed)
{
    // No exception crosses into the page's script, which would get a bare pointer.
    try {
        const int result = call();
        outcome() = "ok";
        return result;
    } catch (const Refusal& refusal) {
        // Refusal fields go as numbers and text, leaving the wording to the page.
        outcome() = "refusal\t" + std::to_string(static_cast<int>(refusal.code())) + '\t'
                    + std::to_string(refusal.number()) + '\t' + refusal.subject();
    } catch (const NotASettingsFile& refusal) {
        outcome() = std::string("message\t") + refusal.what();
    } catch (const std::exception& failure) {
        outcome() = std::string("failure\t") + failure.what();
    }
    return failed;
}

} // namespace zelvano::web

extern "C" const char* zelvano_outcome()
{
    // The pointer holds only until the next guardedCall assigns the string.
    return zelvano::web::outcome().c_str();
}
