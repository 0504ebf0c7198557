// Resource and command identifiers of the toolkit sample.
#pragma once

#define IDD_SETTINGS 100
#define IDC_NAME 1001
#define IDC_GREET 1002

#define IDM_SETTINGS 2001
#define IDM_CLEAR 2002
#define IDM_QUIT 2003
#define IDM_ABOUT 2004
#define IDM_HELP 2005
#define IDM_HIDE_SLIDER 2006
