<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ArmPictureArea</name>
    <message>
        <source>Arm</source>
        <translation>Arm</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1; &apos;telmaro --help&apos; lists the options</source>
        <translation>%1; »telmaro --help« zeigt die Optionen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option »%1«</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>Option »%1« erfordert einen Wert</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes its value as the next argument (&apos;%2 %3&apos;)</source>
        <translation>Option »%1« nimmt ihren Wert als nächstes Argument (»%2 %3«)</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument »%1«</translation>
    </message>
    <message>
        <source>set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)</source>
        <translation>setzen Sie DISPLAY (X11) oder WAYLAND_DISPLAY (Wayland)</translation>
    </message>
    <message>
        <source>the X11 display &apos;%1&apos; did not answer</source>
        <translation>die X11-Anzeige »%1« hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the Wayland display &apos;%1&apos; did not answer</source>
        <translation>die Wayland-Anzeige »%1« hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the window system&apos;s plugin could not be started</source>
        <translation>das Modul des Fenstersystems konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>no display could be opened: %1</source>
        <translation>es konnte keine Anzeige geöffnet werden: %1</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <translation>Option »%1« nimmt keinen Wert</translation>
    </message>
    <message>
        <source>no window system &apos;%1&apos; here; there are: %2</source>
        <translation>kein Fenstersystem »%1« vorhanden; vorhanden sind: %2</translation>
    </message>
    <message>
        <source>Usage: telmaro [OPTION]...
Interactive model of a planar arm with three links: set the three joint
angles and the window shows where the tip lands and draws the arm.

Options:
  -h, --help            show this help and exit
  -v, --version         show the version and exit

Options of the Qt toolkit that matter here:
  -platform NAME        the window system to use: xcb (X11) or wayland
  -display DISPLAY      the X11 display to open, instead of $DISPLAY
  -style NAME           the look of the controls, such as Fusion

Environment:
  QT_QPA_PLATFORM       the window system, as -platform
  QT_SCALE_FACTOR       scales the whole window, such as 2 on a dense screen
  DISPLAY, WAYLAND_DISPLAY  the X11 or Wayland display to open

Exit status: 0 when the window is closed, 1 when no display could be
opened, 2 for a mistake on the command line or a window system that is
not there.
</source>
        <translation>Aufruf: telmaro [OPTION]...
Interaktives Modell eines ebenen Arms mit drei Gliedern: Stellen Sie die
drei Gelenkwinkel ein, und das Fenster zeigt, wo die Spitze liegt, und
zeichnet den Arm.

Optionen:
  -h, --help            diese Hilfe anzeigen und beenden
  -v, --version         die Version anzeigen und beenden

Optionen des Qt-Toolkits, die hier von Bedeutung sind:
  -platform NAME        das Fenstersystem: xcb (X11) oder wayland
  -display DISPLAY      die zu öffnende X11-Anzeige, statt $DISPLAY
  -style NAME           das Aussehen der Bedienelemente, etwa Fusion

Umgebung:
  QT_QPA_PLATFORM       das Fenstersystem, wie -platform
  QT_SCALE_FACTOR       skaliert das ganze Fenster, etwa 2 bei hoher
                        Pixeldichte
  DISPLAY, WAYLAND_DISPLAY  die zu öffnende X11- oder Wayland-Anzeige

Rückgabewert: 0, wenn das Fenster geschlossen wird, 1, wenn keine Anzeige
geöffnet werden konnte, 2 bei einem Fehler in der Befehlszeile oder einem
Fenstersystem, das es nicht gibt.
</translation>
    </message>
    <message>
        <source>the Wayland connection in WAYLAND_SOCKET (&apos;%1&apos;) did not answer</source>
        <translation>die Wayland-Verbindung in WAYLAND_SOCKET (»%1«) hat nicht geantwortet</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; could not be started</source>
        <translation>das Fenstersystem »%1« konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; has no screen</source>
        <translation>das Fenstersystem »%1« hat keinen Bildschirm</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; shows Vulkan surfaces only</source>
        <translation>das Fenstersystem »%1« zeigt nur Vulkan-Flächen</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>Schreibfehler: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Angle A %1, angle B %2, angle C %3; the tip at X %4, Z %5</source>
        <translation>Winkel A %1, Winkel B %2, Winkel C %3; die Spitze bei X %4, Z %5</translation>
    </message>
</context>
</TS>
