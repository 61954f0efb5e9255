// The bare window program's window, as the benchmark looks for it.
#pragma once

constexpr char BareWindowClass[] = "TBareWindow";
constexpr char BareWindowTitle[] = "Bare Window";
// The outer size of Quintrel's main window.
constexpr int BareWindowWidth = 236;
constexpr int BareWindowHeight = 421;
