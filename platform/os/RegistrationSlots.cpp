/*
 * Lends out a fixed pool of kRegistrationSlots entry points, each a distinct function that
 * registers whatever library and prefix its slot holds. TakeRegistrationSlot stores a library and
 * prefix in a free slot and returns that slot's function as a FARPROC. Calling that function
 * copies the slot under g_slotsMutex and runs RegisterInWine. ReleaseRegistrationSlot empties the
 * slot, so the function then returns registration::kFreed.
 */
#include "platform/os/private/RegistrationSlots.h"

#include <array>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/os/private/WineRegistration.h"

namespace {

struct Registration
{
    std::filesystem::path library;
    std::filesystem::path prefix;
};

std::mutex g_slotsMutex;
std::array<std::optional<Registration>, kRegistrationSlots> g_slots;
std::size_t g_nextSlot = 0;

int32_t RegisterSlot(std::size_t slot)
{
    std::optional<Registration> registration;
    {
        std::lock_guard lock(g_slotsMutex);
        registration = g_slots[slot];
    }
    // Wine runs outside the lock: registrations of different libraries run at once.
    return registration ? RegisterInWine(registration->library, registration->prefix)
                        : registration::kFreed;
}

template <std::size_t Slot>
int32_t RegisterServerOfSlot()
{
    return RegisterSlot(Slot);
}

template <std::size_t... Slots>
constexpr std::array<int32_t (*)(), sizeof...(Slots)> MakeFunctions(std::index_sequence<Slots...>)
{
    return {&RegisterServerOfSlot<Slots>...};
}

constexpr auto kFunctions = MakeFunctions(std::make_index_sequence<kRegistrationSlots>());

}  // namespace

FARPROC TakeRegistrationSlot(const std::filesystem::path& library,
                             const std::filesystem::path& prefix)
{
    std::lock_guard lock(g_slotsMutex);
    for (std::size_t tried = 0; tried < kRegistrationSlots; ++tried) {
        // Slots are searched starting after the last one taken: with 4 slots and g_nextSlot at 3,
        // the order is 3, 0, 1, 2.
        const std::size_t slot = (g_nextSlot + tried) % kRegistrationSlots;
        if (!g_slots[slot]) {
            g_slots[slot] = Registration{library, prefix};
            g_nextSlot = (slot + 1) % kRegistrationSlots;
            return reinterpret_cast<FARPROC>(kFunctions[slot]);
        }
    }
    // Every slot is held: no entry point is available.
    return nullptr;
}

void ReleaseRegistrationSlot(FARPROC registerServer)
{
    std::lock_guard lock(g_slotsMutex);
    for (std::size_t slot = 0; slot < kRegistrationSlots; ++slot) {
        // A pointer that did not come from this pool matches no slot and changes nothing.
        if (reinterpret_cast<FARPROC>(kFunctions[slot]) == registerServer) {
            g_slots[slot].reset();
        }
    }
}
