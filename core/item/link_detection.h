// Whether a text is a web address, an e-mail address or another single link,
// and the host, authority and e-mail tests behind that decision.
#pragma once

#include <string_view>

namespace tavilune::core {

bool valid_host(std::string_view host);
// A valid host that names a site when written without a scheme: a "www."
// name, a dotted IPv4 address, or a name whose last label is no file-name
// extension (notes.md is a file, not a site).
bool valid_site_host(std::string_view host);
bool valid_authority(std::string_view authority);
bool valid_email(std::string_view text);
// For a text already trimmed and without white space.
bool is_single_link(std::string_view text);
// A trimmed text whose first ":" stands at byte 4 after "file" (any ASCII case)
// with at least one character after it.
bool is_file_url_text(std::string_view trimmed);

}  // namespace tavilune::core
