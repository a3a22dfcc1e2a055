#pragma once
#include "core/MessageBox.h"

#include <functional>

namespace qv {

// Who hears of every message MsgBox is asked for, before it shows or is answered (the window
// guards hear of a refusal said while a save runs); one listener, empty for none.
using MessageListener = std::function<void(const MessageRequest&)>;
void setMessageListener(MessageListener listener);

} // namespace qv
