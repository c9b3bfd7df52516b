#ifndef ZELVANO_PEOPLE_PERSON_H
#define ZELVANO_PEOPLE_PERSON_H

#include "chart/CycleModel.h"
#include "chart/DateSerial.h"

#include <cstdint>
#include <string>

namespace zelvano {

/// @brief A person's own chart inputs: what the birth fields and the periods hold for them.
struct PersonInputs {
    DateSerial birthDate{}; ///< the birth-date field's whole value
    DateSerial birthTime{}; ///< the birth-time field's whole value
    Periods periods = StandardPeriods;
    friend bool operator==(const PersonInputs&, const PersonInputs&) = default;
};

/// @brief One person of the list.
struct Person {
    std::uint32_t id = 0; ///< stable for the person's life, never reused; 0 is no one
    std::string name;     ///< UTF-8, as PersonName::checked() returns it
    DateSerial birthDate{};
    DateSerial birthTime{};
    Periods periods = StandardPeriods;
    bool remind = false; ///< whether the reminder of critical days includes this person

    PersonInputs inputs() const { return {birthDate, birthTime, periods}; }
    friend bool operator==(const Person&, const Person&) = default;
};

} // namespace zelvano

#endif
