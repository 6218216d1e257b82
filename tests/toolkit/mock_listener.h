// A control listener for tests.
#pragma once

#include "toolkit/control_listener.h"

#include <gmock/gmock.h>

namespace toolkit::testing {

// A test gives modifierClicked a return value with EXPECT_CALL; the option-menu test shows that 1
// keeps the menu from opening.
class MockControlListener : public CControlListener {
public:
    MOCK_METHOD(void, valueChanged, (CDrawContext*, CControl*), (override));
    MOCK_METHOD(std::int32_t, modifierClicked, (CDrawContext*, CControl*, std::int32_t),
                (override));
};

} // namespace toolkit::testing
