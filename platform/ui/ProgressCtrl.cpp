/*
 * Forwards each call to the control's record in its dialog's hub, usable from any thread; without
 * a record, calls do nothing and return 0.
 */
#include "platform/ui/ProgressCtrl.h"

#include "platform/ui/private/ControlStates.h"

void CProgressCtrl::SetRange32(int lower, int upper)
{
    if (ControlState* state = State()) {
        state->hub->SetRange(*state, lower, upper);
    }
}

int CProgressCtrl::SetPos(int pos)
{
    ControlState* state = State();
    return state ? state->hub->SetPosition(*state, pos) : 0;
}

int CProgressCtrl::GetPos() const
{
    ControlState* state = State();
    return state ? state->hub->Position(*state) : 0;
}
