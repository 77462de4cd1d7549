#pragma once

// The settings keys of the Quote module's page, in the module's group (the settings of a quote
// are the model's keys, workshop/quote/model/QuoteModelKeys.h).

namespace Workshop::Keys::Quote {

inline constexpr char kAddSourceFileDialog[] = "AddSourceFileDialog";

} // namespace Workshop::Keys::Quote
