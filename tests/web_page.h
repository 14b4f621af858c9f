// The built web page read as a browser shows its text, for the tests that
// take what a user copies out of it: its code blocks and inline code, each
// under the heading it stands below, and the cells of its table. The page
// is the build's own, whose markup the project writes: its elements of one
// name do not nest, and its text holds no entity but the four that
// write_text.cmake writes (any other stays as it is written).
#ifndef VORMIKAN_TESTS_WEB_PAGE_H
#define VORMIKAN_TESTS_WEB_PAGE_H

#include <cstddef>
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

// An element of the page: what its start tag holds after the name, its
// text, and the text of the last h2 or h3 heading before it.
struct PageElement {
    std::string attributes;
    std::string text;
    std::string heading;
};

// HTML text as the browser shows it: tags dropped, entities read.
inline std::string page_text(const std::string& html)
{
    const std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t end = text[at] == '&' ? text.find(';', at) : std::string::npos;
        if (end == std::string::npos) {
            shown += text[at];
            continue;
        }
        const std::string entity = text.substr(at + 1, end - at - 1);
        if (entity == "amp")
            shown += '&';
        else if (entity == "lt")
            shown += '<';
        else if (entity == "gt")
            shown += '>';
        else if (entity == "quot")
            shown += '"';
        else
            shown += "&" + entity + ";";
        at = end;
    }
    return shown;
}

// An element's place in the page: from its start tag "<name ...>" to the
// next "</name>".
struct PageRange {
    std::size_t begin, inner, inner_end, end;
    std::string attributes;
};

// Every element named name, in the page's order. Read with find: a regular
// expression over the whole page would recurse once a character.
inline std::vector<PageRange> page_ranges(const std::string& html, const std::string& name)
{
    std::vector<PageRange> ranges;
    const std::string open = "<" + name, close = "</" + name + ">";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at + 1)) {
        const char next = at + open.size() < html.size() ? html[at + open.size()] : '\0';
        if (next != ' ' && next != '>')
            continue;
        const std::size_t tag_end = html.find('>', at);
        const std::size_t closing = html.find(close, at);
        if (tag_end == std::string::npos || closing == std::string::npos)
            break;
        ranges.push_back({at, tag_end + 1, closing, closing + close.size(),
                          html.substr(at + open.size(), tag_end - at - open.size())});
    }
    return ranges;
}

// Every element named name, in the page's order, each with the heading it
// stands below. Where outside_of is given, elements inside one of those
// are left out.
inline std::vector<PageElement> page_elements(const std::string& html, const std::string& name,
                                              const std::string& outside_of = "")
{
    std::vector<PageRange> headings = page_ranges(html, "h2");
    for (const PageRange& h3 : page_ranges(html, "h3"))
        headings.push_back(h3);
    const std::vector<PageRange> excluded =
        outside_of.empty() ? std::vector<PageRange>() : page_ranges(html, outside_of);

    std::vector<PageElement> elements;
    for (const PageRange& range : page_ranges(html, name)) {
        bool inside = false;
        for (const PageRange& outer : excluded)
            inside = inside || (range.begin > outer.begin && range.begin < outer.end);
        if (inside)
            continue;
        std::size_t last = 0;
        std::string under;
        for (const PageRange& h : headings)
            if (h.begin < range.begin && h.begin >= last) {
                last = h.begin;
                under = page_text(html.substr(h.inner, h.inner_end - h.inner));
            }
        elements.push_back({range.attributes,
                            page_text(html.substr(range.inner, range.inner_end - range.inner)), under});
    }
    return elements;
}

// The page's text without the elements of those names (script, say).
inline std::string page_text_without(std::string html, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        const std::vector<PageRange> ranges = page_ranges(html, name);
        for (std::size_t i = ranges.size(); i > 0; --i)
            html.erase(ranges[i - 1].begin, ranges[i - 1].end - ranges[i - 1].begin);
    }
    return page_text(html);
}

// The page's table of models: the texts of its column headers, and of
// each row's cells (the model's name first, as the row's header).
struct PageTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

inline PageTable page_table(const std::string& html)
{
    PageTable table;
    // Each cell, th or td, in its order within the text of a part.
    const auto cells = [](const std::string& part) {
        std::vector<PageRange> all = page_ranges(part, "th");
        for (const PageRange& td : page_ranges(part, "td"))
            all.push_back(td);
        std::sort(all.begin(), all.end(),
                  [](const PageRange& a, const PageRange& b) { return a.begin < b.begin; });
        std::vector<std::string> texts;
        for (const PageRange& cell : all)
            texts.push_back(page_text(part.substr(cell.inner, cell.inner_end - cell.inner)));
        return texts;
    };
    for (const PageRange& head : page_ranges(html, "thead"))
        table.columns = cells(html.substr(head.inner, head.inner_end - head.inner));
    for (const PageRange& body : page_ranges(html, "tbody")) {
        const std::string rows = html.substr(body.inner, body.inner_end - body.inner);
        for (const PageRange& row : page_ranges(rows, "tr"))
            table.rows.push_back(cells(rows.substr(row.inner, row.inner_end - row.inner)));
    }
    return table;
}

#endif
