#pragma once

// Name filters: '*' stands for any run of characters (two or more in a row
// count as one). An empty pattern or "*" matches every text; an empty text
// matches no other pattern. With ignoreCase, ASCII letters match either case.
// 1 when the text matches, else 0.
int MatchWildcard(const char* text, const char* pattern, int ignoreCase);
