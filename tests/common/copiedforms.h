#pragma once
// What a copy of "begin end." (with or without its line end) in the
// built-in style puts on the clipboard, as the presenter's and both faces'
// tests expect it.

namespace lanterna::test {

// The page's PRE block.
inline constexpr const char* ColouredBeginEnd =
    "<PRE>\r\n"
    "<FONT FACE=\"Tahoma\" SIZE=\"3\" COLOR=\"#000000\">\r\n"
    "<B><FONT COLOR=\"#000080\">begin</FONT></B> <B><FONT COLOR=\"#000080\">end</FONT></B>"
    "<FONT COLOR=\"#0000FF\">.</FONT>\r\n"
    "</FONT>\r\n"
    "</PRE>\r\n";

// The rich-text document: Tahoma at 12 points, black on white; reserved
// words bold in colour 4 (#000080), symbols in colour 5 (#0000FF).
inline constexpr const char* ColouredBeginEndRtf =
    R"({\rtf1\ansi\ansicpg1252\deff0\uc1
{\fonttbl{\f0\fnil Tahoma;}}
{\colortbl;\red0\green0\blue0;\red255\green255\blue255;\red128\green128\blue128;\red0\green0\blue128;\red0\green0\blue255;\red128\green0\blue128;\red255\green0\blue0;\red0\green128\blue0;}
\viewbksp1{\*\background{\shp{\*\shpinst{\sp{\sn fillColor}{\sv 16777215}}}}}
\pard\plain\f0\fs24\cf1
{\b\cf4 begin} {\b\cf4 end}{\cf5 .}\par
}
)";

} // namespace lanterna::test
