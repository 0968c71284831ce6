#Korvalen 1.4.3.0
;Bienvenido a Korvalen
;Aca podras ver algunos programas de ejemplo
;------
 ;Ejemplo 1:
 ;Cómo escribir un simple Programa!
 ;como ya te pudiste dar cuenta, los comentarios empiezan con ';'

   MSG "Hola mundo" ;Muestra un mensaje en Pantalla
   HLT              ;Termina el Programa

 ;Para ejecutar este programa, sigue los sgtes pasos:
 ;Envialo al editor 1 usando el Boton [<-] de la barra de herramientas
 ;Desde el editor 1, presiona el boton "Enviar a Memoria"
 ;En la ventana de Korvalen, Presiona ejecutar.
 ;Recuerda Mostrar la ventana de Dispositivos de Salida. Para poder ver la salida del programa.
