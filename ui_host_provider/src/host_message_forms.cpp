// The provider's refusal text and event line, built from their templates.
#include "orvo/ui_host_provider/host_message_forms.h"

#include <cstdint>
#include <string>
#include <utility>

#include "orvo/runtime/message.h"
#include "provider_support.h"

namespace orvo {

// Fills numbered templates to build the two texts the provider gives out: the refusal it keeps as
// its diagnostic and the line it adds to its event log.
std::string host_rejection_text(std::string operation, std::string reason) {
    return format_message("host.ui_services {0} rejected: {1}", {std::move(operation), std::move(reason)});
}

std::string host_event_line(std::int32_t sequence, std::int32_t time, std::int32_t correlation, std::string category,
                            std::string subject, std::string event_state, std::string event_detail) {
    using detail::decimal;
    // The seven values go in as two halves, four and then three, which are joined at the end:
    // "host-event 3: time=10; correlation=2; category=window" comes first, then "; " and the part
    // that starts with the subject.
    const std::string head =
        format_message("host-event {0}: time={1}; correlation={2}; category={3}",
                       {decimal(sequence), decimal(time), decimal(correlation), std::move(category)});
    const std::string tail = format_message("subject={0}; state={1}; detail={2}",
                                            {std::move(subject), std::move(event_state), std::move(event_detail)});
    return format_message("{0}; {1}", {head, tail});
}

}  // namespace orvo
