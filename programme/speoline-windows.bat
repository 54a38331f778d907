@echo off
rem Starts the drawing program trovadex on a cave directory or an overview file (.rsp):
rem   speoline-windows.bat PATH LANGUAGE      (LANGUAGE is "english" or "deutsch")
rem The drawing program counts as installed when programme\x.trovadex\trovadex.exe is there.
rem Both arguments go on as they came, in the quotes the launcher gave them, so that the
rem drawing program gets them unchanged. Nowhere else does the path stand bare in a line:
rem outside quotes a "&" or a ")" would be read as commands, and with delayed expansion a "!".
setlocal disabledelayedexpansion
set "program=%~dp0x.trovadex\trovadex.exe"
if not exist "%program%" goto missing
"%program%" %1 %2
exit /b

:missing
if /i "%~2"=="english" goto english
set "line1=speoline: das Zeichenprogramm trovadex ist nicht installiert"
set "line2=(erwartet: %program%),"
set "line3=daher kann dies nicht geoeffnet werden:"
goto report
:english
set "line1=speoline: the drawing program trovadex is not installed"
set "line2=(expected %program%),"
set "line3=so this can not be opened:"
:report
set "cave=%~1"
rem The program's folder may hold a "&" or a ")": its line is written by delayed expansion,
rem which reads no command in what it puts in.
setlocal enabledelayedexpansion
>&2 echo !line1!
>&2 echo !line2!
endlocal
>&2 echo %line3% %1
rem A window as well, since the program starts this script without one; it closes by itself
rem so that nothing waits for it for ever.
start "speoline" cmd /d /v:on /c "echo !line1!&echo !line2!&echo !line3! !cave!&echo.&timeout /t 60"
exit /b 1
