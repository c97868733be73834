/*
 * Turns a link as a page writes it into the place it leads to: a path on disk, something external,
 * or nowhere. ResolveLink sorts by scheme, cuts off fragment and query, and only then decodes the
 * rest, joins it to a folder and tidies it with NormalPath. The folder comes from BaseOfPage,
 * which calls ResolveLink back to read the base href, this time with an empty one, so the
 * recursion stops after one round. A Local result says nothing about whether the file exists.
 */
#include "LinkResolver.h"

#include "common/TextUtils.h"
#include "LinkText.h"
#include "TextUtils.h"

#include <cctype>
#include <vector>

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}


// An empty folder and "/" are handled apart so that the result does not begin with "//". An empty
// relative part, as from the link "/", gives the folder itself.
std::string Joined(const std::string& folder, const std::string& relative) {
    if (relative.empty()) return folder;
    if (folder.empty() || folder == "/") return "/" + relative;
    return folder + "/" + relative;
}

}  // namespace

std::string PercentDecoded(const std::string& text) {
    if (text.find('%') == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so "%4" at the end stays as it is, while "%41"
        // gives 4 * 16 + 1 = 65, "A". The result is not decoded again: "%2541" gives "%41".
        if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string NormalPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // Runs one step past the end so that the last part is handled like those before a "/". For
    // "/a/./b/../c", "." is dropped, ".." takes "b" off again, and "/a/c" is left.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') {
            part += path[i];
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

std::string LinkScheme(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return std::string();
    for (std::size_t i = 1; i < url.size(); ++i) {
        const char c = url[i];
        if (c == ':') return LowerCase(url.substr(0, i));
        // A character no scheme can hold ends the search, so the ":" in "a/b:c" does not make a
        // scheme.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::string();
    }
    return std::string();
}

LinkBase BaseOfPage(const std::string& pagePath, const std::string& baseHref,
                    const std::string& siteRoot) {
    LinkBase base;
    base.folder = FolderOfFile(pagePath);
    base.document = pagePath;
    if (baseHref.empty()) return base;
    const ResolvedLink resolved = ResolveLink(baseHref, pagePath, std::string(), siteRoot);
    if (resolved.kind == LinkKind::External) {
        base.external = true;
        return base;
    }
    // A base that leads nowhere, such as a "data:" one, leaves the page's own folder and document
    // in force.
    if (resolved.kind != LinkKind::Local) return base;
    base.document = resolved.path;
    base.folder = resolved.folder ? resolved.path : FolderOfFile(resolved.path);
    if (base.folder.size() > 1 && base.folder.back() == '/') base.folder.pop_back();
    return base;
}

ResolvedLink ResolveLink(const std::string& url, const std::string& pagePath,
                         const std::string& baseHref, const std::string& siteRoot) {
    ResolvedLink link;
    std::string text = Trimmed(url);
    const std::string scheme = LinkScheme(text);
    if (scheme == "javascript" || scheme == "data" || scheme == "about") return link;
    if (!scheme.empty() && scheme != "file") {
        link.kind = LinkKind::External;
        return link;
    }
    if (text.compare(0, 2, "//") == 0) {
        link.kind = LinkKind::External;
        return link;
    }
    // The fragment is cut before the query because a "?" after "#" belongs to the fragment:
    // "a.html#x?y" has the fragment "x?y" and no query.
    const std::size_t hash = text.find('#');
    if (hash != std::string::npos) {
        link.hasFragment = true;
        link.fragment = PercentDecoded(text.substr(hash + 1));
        text.erase(hash);
    }
    const std::size_t query = text.find('?');
    if (query != std::string::npos) text.erase(query);
    if (scheme == "file") {
        text.erase(0, 5);  // "file:"
        if (text.compare(0, 2, "//") != 0) return link;
        text.erase(0, 2);
        const std::size_t slash = text.find('/');
        if (slash != 0) return link;  // a host: not this machine
    }

    const LinkBase base = BaseOfPage(pagePath, baseHref, siteRoot);
    if (text.empty()) {
        // "#x" names the base document; with an external base it is external too.
        if (base.external) {
            link.kind = LinkKind::External;
            return link;
        }
        link.kind = LinkKind::Local;
        link.samePage = base.document == pagePath;
        link.path = base.document;
        return link;
    }
    // Decoded only after the cuts, so an escaped "#" or "?" ("%23", "%3F") stays part of the file
    // name.
    const std::string decoded = PercentDecoded(text);
    std::string absolute;
    if (decoded[0] == '/') {
        absolute = scheme == "file" ? decoded : Joined(siteRoot, decoded.substr(1));
    } else {
        if (base.external) {
            link.kind = LinkKind::External;
            return link;
        }
        absolute = Joined(base.folder, decoded);
    }
    // Read from the decoded text because NormalPath drops the trailing "/" and the dots that show
    // a folder.
    link.folder = decoded.back() == '/' || decoded == "." || decoded == ".." ||
                  (decoded.size() >= 2 && decoded.compare(decoded.size() - 2, 2, "/.") == 0) ||
                  (decoded.size() >= 3 && decoded.compare(decoded.size() - 3, 3, "/..") == 0);
    link.kind = LinkKind::Local;
    link.path = NormalPath(absolute);
    return link;
}
