<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html lang="pl">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=windows-1250">
<title>Strona z układem tabelowym</title>
<meta name="author" content="Imię i nazwisko autora">
<meta name="description" content="Krótki opis zawartości strony">
<meta name="keywords" content="słowa kluczowe">
</head>
<body bgcolor="#FFFFFF" text="#000000" link="#0000CC" vlink="#660099">
<table width="100%" border="0" cellspacing="0" cellpadding="8">
  <tr>
    <td colspan="2" bgcolor="#336699"><font color="#FFFFFF" size="5"><b>Nazwa serwisu</b></font></td>
  </tr>
  <tr>
    <td width="180" valign="top" bgcolor="#E8EEF4">
      <p><b>Menu</b></p>
      <p><a href="index.html">Strona główna</a><br>
      <a href="oferta.html">Oferta</a><br>
      <a href="galeria.html">Galeria</a><br>
      <a href="kontakt.html">Kontakt</a></p>
    </td>
    <td valign="top">
      <h1>Tytuł działu</h1>
      <p>Tu wpisz treść strony. Szerokość lewej kolumny ustawia atrybut WIDTH komórki menu.</p>
    </td>
  </tr>
  <tr>
    <td colspan="2" align="center" bgcolor="#E8EEF4"><font size="2">&copy; Imię i nazwisko autora</font></td>
  </tr>
</table>
</body>
</html>
