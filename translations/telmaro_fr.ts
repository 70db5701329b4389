<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>ArmPictureArea</name>
    <message>
        <source>Arm</source>
        <translation>Bras</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>%1; &apos;telmaro --help&apos; lists the options</source>
        <translation>%1&#xa0;; «&#xa0;telmaro --help&#xa0;» liste les options</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>l&apos;option «&#xa0;%1&#xa0;» nécessite une valeur</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <source>set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)</source>
        <translation>définissez DISPLAY (X11) ou WAYLAND_DISPLAY (Wayland)</translation>
    </message>
    <message>
        <source>the X11 display &apos;%1&apos; did not answer</source>
        <translation>l&apos;affichage X11 «&#xa0;%1&#xa0;» n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the Wayland display &apos;%1&apos; did not answer</source>
        <translation>l&apos;affichage Wayland «&#xa0;%1&#xa0;» n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the window system&apos;s plugin could not be started</source>
        <translation>le module du système de fenêtres n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>no display could be opened: %1</source>
        <translation>aucun affichage n&apos;a pu être ouvert&#xa0;: %1</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes its value as the next argument (&apos;%2 %3&apos;)</source>
        <translation>l&apos;option «&#xa0;%1&#xa0;» prend sa valeur dans l&apos;argument suivant («&#xa0;%2 %3&#xa0;»)</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; takes no value</source>
        <translation>l&apos;option «&#xa0;%1&#xa0;» ne prend pas de valeur</translation>
    </message>
    <message>
        <source>no window system &apos;%1&apos; here; there are: %2</source>
        <translation>pas de système de fenêtres «&#xa0;%1&#xa0;» ici&#xa0;; il y a&#xa0;: %2</translation>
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
        <translation>Usage&#xa0;: telmaro [OPTION]...
Modèle interactif d&apos;un bras plan à trois segments&#xa0;: réglez les trois
angles des articulations, et la fenêtre indique où se trouve l&apos;extrémité et
dessine le bras.

Options&#xa0;:
  -h, --help            afficher cette aide et quitter
  -v, --version         afficher la version et quitter

Options de la bibliothèque Qt utiles ici&#xa0;:
  -platform NOM         le système de fenêtres&#xa0;: xcb (X11) ou wayland
  -display AFFICHAGE    l&apos;affichage X11 à ouvrir, au lieu de $DISPLAY
  -style NOM            l&apos;apparence des éléments de l&apos;interface, par exemple
                        Fusion

Environnement&#xa0;:
  QT_QPA_PLATFORM       le système de fenêtres, comme -platform
  QT_SCALE_FACTOR       met toute la fenêtre à l&apos;échelle, par exemple 2 sur
                        un écran à haute densité de pixels
  DISPLAY, WAYLAND_DISPLAY  l&apos;affichage X11 ou Wayland à ouvrir

Code de sortie&#xa0;: 0 quand la fenêtre est fermée, 1 quand aucun affichage
n&apos;a pu être ouvert, 2 pour une erreur sur la ligne de commande ou un système
de fenêtres absent.
</translation>
    </message>
    <message>
        <source>the Wayland connection in WAYLAND_SOCKET (&apos;%1&apos;) did not answer</source>
        <translation>la connexion Wayland de WAYLAND_SOCKET («&#xa0;%1&#xa0;») n&apos;a pas répondu</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; could not be started</source>
        <translation>le système de fenêtres «&#xa0;%1&#xa0;» n&apos;a pas pu démarrer</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; has no screen</source>
        <translation>le système de fenêtres «&#xa0;%1&#xa0;» n&apos;a pas d&apos;écran</translation>
    </message>
    <message>
        <source>the window system &apos;%1&apos; shows Vulkan surfaces only</source>
        <translation>le système de fenêtres «&#xa0;%1&#xa0;» n&apos;affiche que des surfaces Vulkan</translation>
    </message>
    <message>
        <source>write error: %1</source>
        <translation>erreur d&apos;écriture&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Angle A %1, angle B %2, angle C %3; the tip at X %4, Z %5</source>
        <translation>Angle A %1, angle B %2, angle C %3&#xa0;; l&apos;extrémité en X %4, Z %5</translation>
    </message>
</context>
</TS>
