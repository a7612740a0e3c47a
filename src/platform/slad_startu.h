#pragma once
// A trace of the program's start. With the environment variable
// TERVO_DAL_SLAD_STARTU set (to anything not empty) each mark writes one line
// to the error output:
//
//   tervo-dal: start 12345.678901 panele
//
// the time of the mark in seconds of CLOCK_MONOTONIC, the clock every process
// of the machine shares, so a program that started this one subtracts its
// own reading taken before the start. Without the variable a mark only tests
// a flag read once; nothing else the program does changes with it.
namespace tervo {

bool SladStartu();
void ZnacznikStartu(const char* etap);

}  // namespace tervo
