#pragma once
int dummy();
namespace lanterna { int RunLanterna(int, char**); }
