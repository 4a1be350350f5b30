// The two text forms the provider writes, offered by name so that readers of
// its diagnostic and its event log can build the texts they expect.
#pragma once

#include <cstdint>
#include <string>

namespace orvo {

// "host.ui_services <operation> rejected: <reason>", the one form of every
// refusal the provider stores in its diagnostic.
std::string host_rejection_text(std::string operation, std::string reason);

// "host-event <sequence>: time=<time>; correlation=<correlation>;
// category=<category>; subject=<subject>; state=<state>; detail=<detail>",
// one line of the event log. Integers are signed decimals; texts are inserted
// as they stand.
std::string host_event_line(std::int32_t sequence, std::int32_t time, std::int32_t correlation, std::string category,
                            std::string subject, std::string state, std::string detail);

}  // namespace orvo
