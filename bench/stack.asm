#Korvalen 1.4.3.0
; Stack and jumps: each pass pushes four registers, jumps over two cells, pops them back,
; compares and takes or skips three jumps; 10 rounds of 65535 passes of 14 instructions,
; about 9.2 million instructions in all.
          MOV CX,30     ; CX = passes of one round
          PUSH AX
          PUSH BX
          PUSH CX
          PUSH BP
          JMP 8
          NOP           ; jumped over
          NOP
          POP BP
          POP CX
          POP BX
          POP AX
          CMP 32        ; AX = 0: Z = 1
          JEQ 10
          NOP           ; jumped over
          NOP
          JNE 13        ; not taken
          JMP 13
          NOP           ; jumped over
          LOOP 1
          DEC 31        ; one round less
          JNE 0
          HLT
#30
1111111111111111
1010
0
