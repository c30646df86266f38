// Whether a text is a web address, an e-mail address or another single link,
// and the host, authority and e-mail tests behind that decision.
#pragma once

#include <cstddef>
#include <string_view>

namespace tavilune::core {

// No link runs longer than this: a longer text is not one link, and is not
// looked at to know it.
inline constexpr std::size_t kLongestLinkBytes = std::size_t{64} << 10;

bool valid_host(std::string_view host);
// A valid host that names a site when written without a scheme: a "www."
// name, a dotted IPv4 address, or a name whose last label is no file-name
// extension (notes.md is a file, not a site).
bool valid_site_host(std::string_view host);
// A host with an optional port, after any user part; a host in brackets is
// an IP literal: an IPv6 address (with an optional zone) or a future form.
bool valid_authority(std::string_view authority);
bool valid_email(std::string_view text);
// Whether a text already trimmed is one link (so holds no white space). It
// stops at the first bytes that rule a link out: a text longer than a link
// can be is not read at all, and a long word without a dot only to its 65th byte.
bool is_single_link(std::string_view text);
// A trimmed text whose first ":" stands at byte 4 after "file" (any ASCII case)
// with at least one character after it.
bool is_file_url_text(std::string_view trimmed);

}  // namespace tavilune::core
