<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" "http://www.w3.org/TR/html4/frameset.dtd">
<html lang="pl">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">
<title>Strona z ramkami</title>
<meta name="author" content="Imię i nazwisko autora">
<meta name="description" content="Krótki opis serwisu">
</head>
<frameset cols="200,*">
  <frame src="spis.html" name="spis" title="Spis treści" scrolling="auto">
  <frame src="tresc.html" name="tresc" title="Treść" scrolling="auto">
  <noframes>
  <body>
  <p>Ta strona używa ramek, których Twoja przeglądarka nie wyświetla.
  Przejdź do <a href="spis.html">spisu treści</a>.</p>
  </body>
  </noframes>
</frameset>
</html>
